/*
 * Sets the application's names and icon, shows the About box as a splash and lets it paint, then
 * builds the main frame, shows it maximized and hands it to the caller.
 */
#include "ProgramStart.h"

#include "TFormAbout.h"
#include "TFormMain.h"

#include <QApplication>
#include <QIcon>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/wren/wren-query-editor-%1.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

std::unique_ptr<TFormMain> StartProgram()
{
    QApplication::setApplicationName(QStringLiteral("wren-query-editor"));
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("wren-query-editor"));
    QApplication::setWindowIcon(programIcon());

    FormAbout = new TFormAbout;
    FormAbout->ShowAsSplash();
    FormAbout->show();
    FormAbout->repaint();
    // Lets the splash paint before building the frame holds up the thread; user input stays
    // queued, so no click reaches the splash meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    auto frame = std::make_unique<TFormMain>();
    frame->showMaximized();
    return frame;
}
