/*
 * Checks the About dialog in its normal modal form and in its splash form, and how long the splash
 * lives during program start. The normal box is checked for its title, size, OK button placement,
 * version label and a plain corner pixel. The splash form is checked for a hidden OK button, no
 * system menu, a shorter height and a painted two-pixel border. StartProgram must show a splash
 * that goes away by itself once the frame is up, and the About command must run the box modally
 * through the prompt hook and destroy it afterwards.
 */
#include "app/TFormAbout.h"

#include "app/ProgramStart.h"
#include "app/TFormMain.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QLabel>
#include <QPushButton>

// The About box in its two looks, and the splash's life at program start.
class TFormAboutTest : public QObject {
    Q_OBJECT

private slots:
    void aboutBox()
    {
        TFormAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(322, 319));
        QVERIFY(!about.IsSplash());
        QVERIFY(about.BBOK->isVisibleTo(&about));
        QCOMPARE(about.BBOK->geometry(), QRect(123, 252, 75, 25));
        // Only the fixed prefix is compared, so whatever follows it in the label does not affect
        // the result.
        QVERIFY(about.LVersion->text().startsWith(QStringLiteral("Version 1.0c ")));
        // No extra border: the corner shows the window's own background.
        const QImage image = about.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), about.palette().color(QPalette::Window));
    }

    void splashLookAndBorder()
    {
        TFormAbout splash;
        // ShowAsSplash turns this same form into the splash, so the checks below depend on it
        // changing the title, OK button, window flags and height in place.
        splash.ShowAsSplash();
        QVERIFY(splash.IsSplash());
        QVERIFY(splash.windowTitle().isEmpty());
        QVERIFY(!splash.BBOK->isVisibleTo(&splash));
        QVERIFY(!(splash.windowFlags() & Qt::WindowSystemMenuHint));
        // The splash is shorter than the 319 pixels of the normal box.
        QCOMPARE(splash.height(), 288);

        const QImage image = splash.grab().toImage();
        // These are the last pixel indexes, not sizes: with the splash 288 high, bottom is 287.
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        const QColor silver(0xC0, 0xC0, 0xC0);
        const QColor gray(0x80, 0x80, 0x80);
        // The expected pixels describe a raised two-pixel border. The outer ring is silver on the
        // top and left and black on the right and bottom. The inner ring is white on the top and
        // left and gray on the right and bottom. The corner points show which edge wins where two
        // edges meet.
        const struct {
            QPoint at;
            QColor colour;
        } pixels[] = {
            {{0, 0}, silver},
            {{0, bottom}, silver},
            {{right - 1, 0}, silver},
            {{right, 0}, Qt::black},
            {{right, bottom}, Qt::black},
            {{1, bottom}, Qt::black},
            {{1, 1}, Qt::white},
            {{1, bottom - 1}, Qt::white},
            {{right - 1, 1}, gray},
            {{right - 1, bottom - 1}, gray},
        };
        // The failure message gives the coordinates of the pixel that differs.
        for (const auto &pixel : pixels)
            QVERIFY2(image.pixelColor(pixel.at) == pixel.colour,
                     qPrintable(QStringLiteral("%1,%2").arg(pixel.at.x()).arg(pixel.at.y())));
    }

    void splashGoesOnceTheFrameIsShown()
    {
        const std::unique_ptr<TFormMain> frame = StartProgram();
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Wren Query Editor"));
        QVERIFY(FormAbout);
        QVERIFY(FormAbout->IsSplash());
        QVERIFY(FormAbout->isVisible());
        QVERIFY(frame->isVisible());
        QVERIFY(frame->Documents().isEmpty());
        // QTRY_VERIFY keeps running the event loop until FormAbout reads null or the timeout
        // passes, so the splash must close without any action from the test and without a document
        // being opened.
        QTRY_VERIFY(!FormAbout);
        QVERIFY(frame->isVisible());
    }

    void aboutCommandShowsTheBoxModally()
    {
        PromptRecorder prompts;
        TFormMain frame;
        QPointer<TFormAbout> shown;
        bool aboutBoxRan = false;
        // The hook stands in for the modal run. While the run is in progress it checks that
        // FormAbout is the dialog being run, is not the splash, and has the frame as its parent.
        // It then reports Accepted without showing anything.
        Prompts::hooks().execDialog = [&](QDialog *dialog) {
            shown = FormAbout;
            aboutBoxRan =
                shown && dialog == shown.data() && !shown->IsSplash() && dialog->parent() == &frame;
            return int(QDialog::Accepted);
        };
        frame.About1Click();
        QVERIFY(aboutBoxRan);
        // The QPointer reads null once the box it tracked has been deleted.
        QVERIFY(!shown); // destroyed after the modal run
        QVERIFY(!FormAbout);
    }
};

WREN_TEST_MAIN(TFormAboutTest)
#include "TFormAboutTest.moc"
