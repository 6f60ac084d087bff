/*
 * Exercises the table-and-link diagram control through its public calls and its pixel output.
 * Tables are added into a 577-pixel-wide viewport, and links between their fields are added and
 * routed. The tests then check routes, drawn pixels, press hit areas, selection events, the option
 * dialog, table removal and arranging. Each test gets a fresh control from init, whose select and
 * new-link callbacks record into members that the checks compare afterwards. Most route tests
 * share buildWorkedRoute, so their coordinates all derive from one layout, and tests call
 * RefreshLinks after AddLink before checking routes, row marks or pixels.
 */
#include "diagram/TFormWQLinkOption.h"
#include "diagram/TQueryField.h"
#include "diagram/TWQFieldListBox.h"
#include "diagram/TWQLinkCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Expected colours: the viewport background, the link strokes, and the selected-link colour, which
// is also the colour of B's inner frame in the pixel table.
const QRgb Silver = qRgb(192, 192, 192);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// A link control whose option dialog is driven by the test instead of a modal loop.
class DrivenLinkCtrl : public TWQLinkCtrl {
public:
    // Called in place of the modal run with the dialog already filled; when it is unset, the run
    // is only counted.
    std::function<void(TFormWQLinkOption &)> runDialog;
    // Counts every run, including those with no runDialog set, so tests can check whether a press
    // opened the dialog.
    int dialogRuns = 0;

protected:
    // Replaces the control's modal run, so tests drive the filled dialog synchronously and control
    // returns straight to the caller.
    void ExecLinkOptions(TFormWQLinkOption &Form) override
    {
        ++dialogRuns;
        if (runDialog)
            runDialog(Form);
    }
};

struct Press {
    QPoint at;
    bool doubleClick;
};

} // namespace

class tst_TWQLinkCtrl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void placementTakesAFreedSlot();
    void placementFollowsTheScrolledView();
    void workedRoutePixels_data();
    void workedRoutePixels();
    void selectedLinkIsDrawnInTheSelectColour();
    void leftwardLink_data();
    void leftwardLink();
    void hitAreas_data();
    void hitAreas();
    void pressActsOncePerLink();
    void pressesSelectAndDeselect();
    void doubleClick_data();
    void doubleClick();
    void optionDialogChangesTheLinkType();
    void optionDialogRunsModally();
    void deleteUnmarksBothRows();
    void removeTableDropsItsLinks();
    void linkToAnUnknownAlias();
    void arrangeTables_data();
    void arrangeTables();
    void draggingAWindowUpdatesRangeAndRoutes();
    void droppedFieldMakesALink();
    void addTableFailureLeavesNoWindow();

private:
    TQueryField *addTable(const QString &caption, const QStringList &fields);
    TQueryField *window(const QString &caption) const;
    // A at (20, 10) with ID first, B at (300, 10) with CUST_ID third, one link A.ID -> B.CUST_ID.
    void buildWorkedRoute();
    QImage view() const { return m_ctrl->viewport()->grab().toImage(); }

    // Recreated by init and destroyed by cleanup, so no table or link carries over between test
    // rows.
    std::unique_ptr<DrivenLinkCtrl> m_ctrl;
    // One entry per select callback, holding its bSelect flag, in call order.
    QList<bool> m_selectEvents;
    int m_newLinkEvents = 0;
};

void tst_TWQLinkCtrl::init()
{
    m_ctrl = std::make_unique<DrivenLinkCtrl>();
    // The frame is added on both sides so the viewport itself is 577 by 500; the placement and
    // route expectations all assume that width.
    m_ctrl->resize(577 + 2 * m_ctrl->frameWidth(), 500 + 2 * m_ctrl->frameWidth());
    m_ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
    QCOMPARE(m_ctrl->viewport()->width(), 577);
    m_selectEvents.clear();
    m_newLinkEvents = 0;
    // Both callbacks check that the sender is this control, so a wrong sender fails the running
    // test from inside the callback.
    m_ctrl->OnSelectLinkEvent = [this](QObject *sender, bool bSelect) {
        QCOMPARE(sender, m_ctrl.get());
        m_selectEvents << bSelect;
    };
    m_ctrl->OnNewLink = [this](QObject *sender) {
        QCOMPARE(sender, m_ctrl.get());
        ++m_newLinkEvents;
    };
}

void tst_TWQLinkCtrl::cleanup()
{
    m_ctrl.reset();
}

TQueryField *tst_TWQLinkCtrl::addTable(const QString &caption, const QStringList &fields)
{
    // Passes the caption as both alias and caption, with an empty first argument. On success the
    // new window is taken to be the last in TableWindows, so callers can move it at once.
    if (!m_ctrl->AddTable(QString(), caption, caption, &fields))
        return nullptr;
    return m_ctrl->TableWindows().constLast();
}

TQueryField *tst_TWQLinkCtrl::window(const QString &caption) const
{
    // Linear search by exact caption; it returns nullptr when the caption is absent, which the
    // removal checks rely on.
    for (TQueryField *w : m_ctrl->TableWindows())
        if (w->Caption() == caption)
            return w;
    return nullptr;
}

void tst_TWQLinkCtrl::buildWorkedRoute()
{
    // A takes the first slot at (20, 10) and B is moved to x 300, so the link leaves A's right
    // edge at 140 and enters B's left edge at 300.
    addTable("A", {"ID", "NAME"});
    addTable("B", {"X", "Y", "CUST_ID"})->move(300, 10);
    m_ctrl->AddLink({0, "A", "ID", "B", "CUST_ID"});
    m_ctrl->RefreshLinks();
}

void tst_TWQLinkCtrl::placement_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("tables");
    QTest::addColumn<QPoint>("last");
    // Windows are 120 wide at a 140 pitch from x 20 (20, 160, 300, 440), and rows are the field
    // height 129 plus 10 apart. So the fifth window in a 577 view wraps to y 149, and in a 90 view
    // even the second wraps.
    QTest::newRow("first, wide view") << 577 << 1 << QPoint(20, 10);
    QTest::newRow("first, narrow view") << 90 << 1 << QPoint(20, 10);
    QTest::newRow("second") << 577 << 2 << QPoint(160, 10);
    QTest::newRow("fourth") << 577 << 4 << QPoint(440, 10);
    QTest::newRow("fifth starts a row") << 577 << 5 << QPoint(20, 149);
    QTest::newRow("second, narrow view") << 90 << 2 << QPoint(20, 149);
}

void tst_TWQLinkCtrl::placement()
{
    QFETCH(int, viewWidth);
    QFETCH(int, tables);
    QFETCH(QPoint, last);
    // Only the width changes; the height stays as init left it.
    m_ctrl->resize(viewWidth + 2 * m_ctrl->frameWidth(), m_ctrl->height());
    m_ctrl->SetFieldHeight(129);
    for (int i = 0; i < tables; ++i)
        addTable(QStringLiteral("T%1").arg(i), {"ID"});
    const TQueryField *newest = m_ctrl->TableWindows().constLast();
    QCOMPARE(newest->pos(), last);
    QCOMPARE(newest->size(), QSize(120, 129));
    QVERIFY(newest->isVisible());
    QVERIFY(newest->StartMove());
}

void tst_TWQLinkCtrl::placementTakesAFreedSlot()
{
    m_ctrl->SetFieldHeight(129);
    for (int i = 0; i < 4; ++i)
        addTable(QStringLiteral("T%1").arg(i), {"ID"});
    // Moving T0 away frees the first slot, and the next table fills it rather than the slot after
    // T3.
    window("T0")->move(200, 300);
    QCOMPARE(addTable("T4", {"ID"})->pos(), QPoint(20, 10));
}

void tst_TWQLinkCtrl::placementFollowsTheScrolledView()
{
    m_ctrl->SetFieldHeight(129);
    // A window ending at 871 + 129 = 1000 makes the vertical range 1000, so the view can scroll.
    addTable("T0", {"ID"})->move(20, 871);
    QCOMPARE(m_ctrl->VertRange(), 1000);
    m_ctrl->verticalScrollBar()->setValue(200);
    QCOMPARE(m_ctrl->VertPosition(), 200);
    // Placement works in content coordinates: the first slot's y 10 plus the scroll offset 200
    // gives 210.
    QCOMPARE(addTable("T1", {"ID"})->pos(), QPoint(20, 210));
    // Shown relative to the visible area.
    QCOMPARE(window("T1")->mapTo(m_ctrl->viewport(), QPoint(0, 0)), QPoint(20, 10));
}

void tst_TWQLinkCtrl::workedRoutePixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    // Route (145, 44), (220, 44), (220, 76), (295, 76); A's right edge is 140, B's left 300.
    QTest::newRow("start mark top-left") << QPoint(141, 42) << Black;
    // The start mark is a filled block from (141, 42) to (143, 46), one pixel right of A's edge
    // and one left of the route start; the neighbouring rows check that it goes no further.
    QTest::newRow("start mark bottom-right") << QPoint(143, 46) << Black;
    QTest::newRow("gap before the mark") << QPoint(140, 44) << Silver;
    QTest::newRow("above the mark") << QPoint(141, 41) << Silver;
    QTest::newRow("below the mark") << QPoint(143, 47) << Silver;
    QTest::newRow("gap after the mark") << QPoint(144, 44) << Silver;
    QTest::newRow("first run starts") << QPoint(145, 44) << Black;
    // The route bends at x 220, the midpoint of 145 and 295.
    QTest::newRow("bend") << QPoint(220, 44) << Black;
    QTest::newRow("vertical run") << QPoint(220, 60) << Black;
    QTest::newRow("beside the vertical run") << QPoint(221, 60) << Silver;
    QTest::newRow("second bend") << QPoint(220, 76) << Black;
    QTest::newRow("last run ends") << QPoint(294, 76) << Black;
    // The last run stops one pixel before its end point 295, leaving columns 296 to 299 to the
    // arrowhead.
    QTest::newRow("end point not drawn") << QPoint(295, 76) << Silver;
    // The arrowhead narrows toward B: column 296 reaches from 73 to 79, 297 starts at 74, 298 ends
    // at 77, and 299 is the single tip pixel at y 76.
    QTest::newRow("arrow stroke 1 top") << QPoint(296, 73) << Black;
    QTest::newRow("arrow stroke 1 bottom") << QPoint(296, 79) << Black;
    QTest::newRow("above stroke 1") << QPoint(296, 72) << Silver;
    QTest::newRow("below stroke 1") << QPoint(296, 80) << Silver;
    QTest::newRow("arrow stroke 2") << QPoint(297, 74) << Black;
    QTest::newRow("above stroke 2") << QPoint(297, 73) << Silver;
    QTest::newRow("arrow stroke 3") << QPoint(298, 77) << Black;
    QTest::newRow("below stroke 3") << QPoint(298, 78) << Silver;
    QTest::newRow("tip") << QPoint(299, 76) << Black;
    QTest::newRow("beside the tip") << QPoint(299, 75) << Silver;
    // The arrow stops short of B's edge at 300, which keeps the background colour; 301 is B's
    // white inner frame.
    QTest::newRow("B's left edge") << QPoint(300, 76) << Silver;
    QTest::newRow("B's inner frame") << QPoint(301, 76) << White;
}

void tst_TWQLinkCtrl::workedRoutePixels()
{
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    buildWorkedRoute();
    const QList<QPoint> route{{145, 44}, {220, 44}, {220, 76}, {295, 76}};
    // y 44 is A's row 0 and y 76 is B's row 2, 32 pixels lower, so the rows are 16 apart.
    QCOMPARE(m_ctrl->Links().front()->Route, route);
    // Routing also marks the linked row at each end.
    QVERIFY(window("A")->FieldList()->RowLinked(0));
    QVERIFY(window("B")->FieldList()->RowLinked(2));
    QCOMPARE(QColor(view().pixel(at)), QColor(colour));
}

void tst_TWQLinkCtrl::selectedLinkIsDrawnInTheSelectColour()
{
    buildWorkedRoute();
    // A press on the first run selects the link, and the whole route, start mark and tip included,
    // is then drawn in white.
    m_ctrl->MouseDown(Qt::LeftButton, false, 180, 44);
    const QImage image = view();
    QCOMPARE(image.pixel(142, 44), White);
    QCOMPARE(image.pixel(220, 60), White);
    QCOMPARE(image.pixel(299, 76), White);
}

void tst_TWQLinkCtrl::leftwardLink_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::newRow("first run") << QPoint(250, 44);
    QTest::newRow("vertical run") << QPoint(220, 60);
    QTest::newRow("last run") << QPoint(180, 76);
}

void tst_TWQLinkCtrl::leftwardLink()
{
    QFETCH(QPoint, press);
    // The target window now sits left of the source. The route still leaves A's right edge (420 +
    // 5 = 425), enters B from the left at 20 - 5 = 15, and bends at (425 + 15) / 2 = 220.
    addTable("B", {"X", "Y", "CUST_ID"})->move(20, 10);
    addTable("A", {"ID", "NAME"})->move(300, 10);
    m_ctrl->AddLink({0, "A", "ID", "B", "CUST_ID"});
    m_ctrl->RefreshLinks();
    const QList<QPoint> route{{425, 44}, {220, 44}, {220, 76}, {15, 76}};
    QCOMPARE(m_ctrl->Links().front()->Route, route);

    const QImage image = view();
    QCOMPARE(image.pixel(421, 44), Black); // start mark right of A
    QCOMPARE(image.pixel(250, 44), Black);
    QCOMPARE(image.pixel(180, 76), Black);
    QCOMPARE(image.pixel(19, 76), Black); // tip just left of B
    // With the tip at 19 the arrowhead is mirrored, so its widest column is at 16.
    QCOMPARE(image.pixel(16, 73), Black);

    m_ctrl->MouseDown(Qt::LeftButton, false, press.x(), press.y());
    // Hit testing follows the runs of a leftward route too.
    QCOMPARE(m_ctrl->FindSelectedLink(), 0);
}

void tst_TWQLinkCtrl::hitAreas_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("hit");
    // Horizontal runs take presses up to 2 pixels above or below, and vertical runs up to 2 left
    // or right; the start mark from x 141 and the tip at 299 bound the ends.
    QTest::newRow("2 above the first run") << QPoint(180, 42) << true;
    QTest::newRow("3 above the first run") << QPoint(180, 41) << false;
    QTest::newRow("2 below the first run") << QPoint(180, 46) << true;
    QTest::newRow("3 below the first run") << QPoint(180, 47) << false;
    QTest::newRow("start mark") << QPoint(141, 44) << true;
    QTest::newRow("left of the start mark") << QPoint(140, 44) << false;
    QTest::newRow("2 left of the vertical run") << QPoint(218, 60) << true;
    QTest::newRow("3 left of the vertical run") << QPoint(217, 60) << false;
    QTest::newRow("2 right of the vertical run") << QPoint(222, 60) << true;
    QTest::newRow("3 right of the vertical run") << QPoint(223, 60) << false;
    QTest::newRow("2 above the last run") << QPoint(250, 74) << true;
    QTest::newRow("3 above the last run") << QPoint(250, 73) << false;
    QTest::newRow("arrow tip") << QPoint(299, 76) << true;
    QTest::newRow("beyond the tip") << QPoint(300, 76) << false;
}

void tst_TWQLinkCtrl::hitAreas()
{
    QFETCH(QPoint, press);
    QFETCH(bool, hit);
    buildWorkedRoute();
    m_ctrl->MouseDown(Qt::LeftButton, false, press.x(), press.y());
    QCOMPARE(m_ctrl->FindSelectedLink(), hit ? 0 : -1);
    // Each press reports exactly one select event, true on a hit and false on a miss; OnNewLink
    // fires only on a hit.
    QCOMPARE(m_selectEvents, QList<bool>{hit});
    QCOMPARE(m_newLinkEvents, hit ? 1 : 0);

    // Presses come in visible-area coordinates: after scrolling by 40 the same
    // content point is 40 pixels higher on screen.
    addTable("C", {"ID"})->move(20, 900);
    // Table C at y 900 makes the content tall enough for this 40-pixel scroll.
    m_ctrl->verticalScrollBar()->setValue(40);
    // Cleared first, because a press on the already selected link deselects it instead of
    // selecting it.
    m_ctrl->Links().front()->Selected = false;
    m_ctrl->MouseDown(Qt::LeftButton, false, press.x(), press.y() - 40);
    QCOMPARE(m_ctrl->FindSelectedLink(), hit ? 0 : -1);
}

void tst_TWQLinkCtrl::pressActsOncePerLink()
{
    buildWorkedRoute();
    // (219, 45) lies in the areas of the first run and of the vertical run.
    m_ctrl->MouseDown(Qt::LeftButton, false, 219, 45);
    // Although two areas contain the press, the link is selected once and each callback fires
    // once.
    QCOMPARE(m_ctrl->FindSelectedLink(), 0);
    QCOMPARE(m_selectEvents, QList<bool>{true});
    QCOMPARE(m_newLinkEvents, 1);

    // Two links whose vertical runs share x = 220: one press, still one selected link.
    m_ctrl->AddLink({0, "A", "NAME", "B", "X"});
    m_ctrl->RefreshLinks();
    // A.NAME at y 60 to B.X at y 44 also bends at x 220, so (220, 50) lies on both vertical runs;
    // repeated presses must leave exactly one link selected.
    for (int i = 0; i < 3; ++i) {
        m_ctrl->MouseDown(Qt::LeftButton, false, 220, 50);
        const auto &links = m_ctrl->Links();
        QCOMPARE(std::count_if(links.begin(), links.end(), [](auto &l) { return l->Selected; }), 1);
    }
}

void tst_TWQLinkCtrl::pressesSelectAndDeselect()
{
    buildWorkedRoute();
    m_ctrl->AddLink({0, "A", "NAME", "B", "Y"}); // route at y 60, then 60 -> 60
    m_ctrl->RefreshLinks();
    struct Step {
        QPoint at;
        int selected;
    };
    // A press on the selected link clears it, a press on another link moves the selection, and a
    // press on empty space clears it.
    const Step steps[] = {
        {{180, 44}, 0},                    // selects the first link
        {{180, 60}, 1},                    // selects the second, deselecting the first
        {{180, 60}, -1},                   // deselects it
        {{180, 44}, 0},  {{400, 300}, -1}, // a press on no link clears the selection
    };
    for (const Step &step : steps) {
        m_ctrl->MouseDown(Qt::LeftButton, false, step.at.x(), step.at.y());
        QCOMPARE(m_ctrl->FindSelectedLink(), step.selected);
    }
    // Every press on a link reports true, even the one that deselects. Only the press on empty
    // space reports false, and it raises no OnNewLink, which gives 4.
    QCOMPARE(m_selectEvents, (QList<bool>{true, true, true, true, false}));
    QCOMPARE(m_newLinkEvents, 4);
}

void tst_TWQLinkCtrl::doubleClick_data()
{
    QTest::addColumn<bool>("selectedBefore");
    QTest::addColumn<int>("dialogRuns");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QList<bool>>("events");
    // The first press of a double-click arrives as a single press.
    QTest::newRow("on an unselected link: opens the dialog")
        << false << 1 << 0 << QList<bool>{true, true};
    // Pre-selected, the first press deselects the link and the double-click press reselects it
    // without opening the dialog.
    QTest::newRow("on the selected link: deselects and reselects")
        << true << 0 << 0 << QList<bool>{true, true};
}

void tst_TWQLinkCtrl::doubleClick()
{
    QFETCH(bool, selectedBefore);
    QFETCH(int, dialogRuns);
    QFETCH(int, selectedAfter);
    QFETCH(QList<bool>, events);
    buildWorkedRoute();
    m_ctrl->Links().front()->Selected = selectedBefore;
    int openedOn = -2;
    // Starts at -2 so a run is visible in openedOn; the dialog reports the link index it opened
    // on.
    m_ctrl->runDialog = [&](TFormWQLinkOption &form) { openedOn = form.StartIndex; };

    m_ctrl->MouseDown(Qt::LeftButton, false, 180, 44);
    // The second call carries the double-click flag, matching a double-click that arrives after
    // its first press.
    m_ctrl->MouseDown(Qt::LeftButton, true, 180, 44);
    QCOMPARE(m_ctrl->dialogRuns, dialogRuns);
    if (dialogRuns)
        QCOMPARE(openedOn, 0);
    QCOMPARE(m_ctrl->FindSelectedLink(), selectedAfter);
    QCOMPARE(m_selectEvents, events);
}

void tst_TWQLinkCtrl::optionDialogChangesTheLinkType()
{
    buildWorkedRoute();
    m_ctrl->MouseDown(Qt::LeftButton, false, 180, 44);
    // Checks that the dialog is filled from the selected link, then picks type index 2, emits
    // activated as a user choice would, and confirms with OK.
    m_ctrl->runDialog = [](TFormWQLinkOption &form) {
        form.show();
        QCOMPARE(form.LForm->text(), QString("A.ID"));
        QCOMPARE(form.LTo->text(), QString("B.CUST_ID"));
        QCOMPARE(form.CBType->currentText(), QString("Equal (=)"));
        form.CBType->setCurrentIndex(2);
        emit form.CBType->activated(2);
        form.BBOKClick();
    };
    m_ctrl->ShowSelectedLinkOptions();
    QCOMPARE(m_ctrl->Links().front()->LinkType, 2);
    TWQLinkValue link;
    // The change shows both in the entry and through GetLink.
    QVERIFY(m_ctrl->GetLink(0, link));
    QCOMPARE(link.LinkType, 2);
    // One true comes from the press and one more while the options run.
    QCOMPARE(m_selectEvents, (QList<bool>{true, true}));

    // Without a selected link the dialog opens on no link.
    m_ctrl->MouseDown(Qt::LeftButton, false, 400, 300);
    // With no link selected, the labels keep their designer text and no type is chosen.
    m_ctrl->runDialog = [](TFormWQLinkOption &form) {
        form.show();
        QCOMPARE(form.LForm->text(), QString("LForm"));
        QCOMPARE(form.CBType->currentIndex(), -1);
    };
    m_ctrl->ShowSelectedLinkOptions();
    // Counts both runs, the second of them on no link.
    QCOMPARE(m_ctrl->dialogRuns, 2);
}

void tst_TWQLinkCtrl::optionDialogRunsModally()
{
    // The real modal run: Done ends it and control returns to the caller.
    TWQLinkCtrl plain;
    // Although it is not shown and has no tables, this control still holds the link that the
    // dialog lists.
    plain.AddLink({0, "A", "ID", "B", "CUST_ID"});
    bool sawDialog = false;
    // Posted with zero delay so it runs inside the dialog's modal loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormWQLinkOption *>(QApplication::activeModalWidget());
        sawDialog = form && form->LBLink->count() == 1;
        if (form)
            form->BBOKClick();
    });
    plain.ShowLinkOptions(0);
    QVERIFY(sawDialog);
    // After OK returns control, the dialog no longer remains among the control's children.
    QVERIFY(plain.findChildren<TFormWQLinkOption *>().isEmpty());
}

void tst_TWQLinkCtrl::deleteUnmarksBothRows()
{
    buildWorkedRoute();
    m_ctrl->AddLink({0, "A", "ID", "B", "Y"});
    m_ctrl->RefreshLinks();
    m_ctrl->DeleteSelectedLink(); // nothing selected: nothing happens
    QCOMPARE(m_ctrl->Links().size(), size_t(2));
    QVERIFY(m_selectEvents.isEmpty());

    m_ctrl->MouseDown(Qt::LeftButton, false, 250, 76); // the last run of A.ID -> B.CUST_ID
    QCOMPARE(m_ctrl->FindSelectedLink(), 0);
    m_selectEvents.clear();
    m_ctrl->DeleteSelectedLink();
    QCOMPARE(m_ctrl->Links().size(), size_t(1));
    QCOMPARE(m_ctrl->Links().front()->ToField, QString("Y"));
    QCOMPARE(m_selectEvents, QList<bool>{false});
    QVERIFY(!window("A")->FieldList()->RowLinked(0)); // although A.ID -> B.Y still uses it
    QVERIFY(!window("B")->FieldList()->RowLinked(2));
    QVERIFY(window("B")->FieldList()->RowLinked(1));
    QCOMPARE(view().pixel(250, 76), Silver); // no longer drawn

    // Rebuilding the marks from the remaining links marks A's row 0 again.
    m_ctrl->RefreshLinks();
    QVERIFY(window("A")->FieldList()->RowLinked(0));
}

void tst_TWQLinkCtrl::removeTableDropsItsLinks()
{
    addTable("A", {"ID", "NAME"});
    addTable("B", {"ID"});
    addTable("C", {"A_ID", "B_ID"});
    m_ctrl->AddLink({0, "A", "NAME", "B", "ID"});
    m_ctrl->AddLink({0, "B", "ID", "C", "B_ID"});
    m_ctrl->AddLink({0, "A", "ID", "C", "A_ID"});
    m_ctrl->RefreshLinks();

    m_ctrl->RemoveTable("b"); // captions compare exactly
    QCOMPARE(m_ctrl->TableWindows().size(), 3);

    // Removing B drops both links that touch it, A.NAME to B.ID and B.ID to C.B_ID, and unmarks
    // their far ends.
    m_ctrl->RemoveTable("B");
    QVERIFY(!window("B"));
    QCOMPARE(m_ctrl->Links().size(), size_t(1));
    QCOMPARE(m_ctrl->Links().front()->FromField, QString("ID"));
    QVERIFY(!window("A")->FieldList()->RowLinked(1)); // A.NAME led to B
    QVERIFY(!window("C")->FieldList()->RowLinked(1)); // C.B_ID came from B
    QVERIFY(window("A")->FieldList()->RowLinked(0));
    QVERIFY(window("C")->FieldList()->RowLinked(0));
}

void tst_TWQLinkCtrl::linkToAnUnknownAlias()
{
    buildWorkedRoute();
    const QString longName(300, QLatin1Char('n'));
    // Alias Z has no window, and the field name is 300 characters long.
    m_ctrl->AddLink({3, "A", "NAME", "Z", longName});
    m_ctrl->RefreshLinks();
    const TWQLinkEntry &entry = *m_ctrl->Links().back();
    QVERIFY(!entry.ToWindow);
    // A link with a missing window gets no route.
    QVERIFY(entry.Route.isEmpty());
    QVERIFY(window("A")->FieldList()->RowLinked(1)); // the end that has a window is marked

    // Not drawn and not selectable: a press where its first run would start misses.
    QCOMPARE(view().pixel(150, 60), Silver);
    m_ctrl->MouseDown(Qt::LeftButton, false, 150, 60);
    QCOMPARE(m_ctrl->FindSelectedLink(), -1);

    TWQLinkValue link;
    QVERIFY(m_ctrl->GetLink(1, link));
    QCOMPARE(link.LinkType, 3);
    QCOMPARE(link.ToAlias, QString("Z"));
    // The stored field name is cut to 255 characters.
    QCOMPARE(link.ToField, QString(255, QLatin1Char('n')));
    // Indices past the end, or negative ones, return false.
    QVERIFY(!m_ctrl->GetLink(2, link));
    QVERIFY(!m_ctrl->GetLink(-1, link));
}

void tst_TWQLinkCtrl::arrangeTables_data()
{
    QTest::addColumn<int>("tables");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<int>("vertRange");
    // One row needs 10 + 129 + 10 = 149, and a second row adds 139, giving 288.
    QTest::newRow("four in one row") << 4 << QPoint(440, 10) << 149;
    QTest::newRow("five in two rows") << 5 << QPoint(20, 149) << 288;
}

void tst_TWQLinkCtrl::arrangeTables()
{
    QFETCH(int, tables);
    QFETCH(QPoint, last);
    QFETCH(int, vertRange);
    m_ctrl->SetFieldHeight(129);
    for (int i = 0; i < tables; ++i)
        addTable(QStringLiteral("T%1").arg(i), {"ID"});
    // Scattered, resized and scrolled: the vertical scroll bar narrows the view.
    window("T0")->setGeometry(30, 900, 200, 60);
    window("T1")->move(600, 40);
    m_ctrl->verticalScrollBar()->setValue(100);
    // Waits until the scroll bar appears and takes width from the viewport.
    QTRY_VERIFY(m_ctrl->viewport()->width() < 577);

    // Arranging puts every window back in its slot at the standard size and resets the scroll to
    // 0, so the bar hides again.
    m_ctrl->ArrangeTables();
    QCOMPARE(m_ctrl->viewport()->width(), 577);
    QVERIFY(!m_ctrl->verticalScrollBar()->isVisible());
    const QList<TQueryField *> windows = m_ctrl->TableWindows();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(windows[i]->geometry(), QRect(20 + 140 * i, 10, 120, 129));
    QCOMPARE(windows.constLast()->pos(), last);
    QCOMPARE(m_ctrl->VertRange(), vertRange);
    QCOMPARE(m_ctrl->HorzRange(), 0);
    QCOMPARE(m_ctrl->VertPosition(), 0);
    // The field list is inset 4 pixels at the sides and bottom, below a 26-pixel caption: 120 - 8
    // = 112 wide and 129 - 26 - 4 = 99 high.
    QCOMPARE(windows[0]->FieldList()->geometry(), QRect(4, 26, 112, 99));
}

void tst_TWQLinkCtrl::draggingAWindowUpdatesRangeAndRoutes()
{
    buildWorkedRoute();
    TQueryField *b = window("B");
    // Drag B by its caption so that its bottom ends at 700.
    b->MouseDown(Qt::LeftButton, 60, 15);
    b->MouseMove(60, 15 + 250);
    b->MouseMove(60, 15 + 240);
    b->MouseUp(Qt::LeftButton);
    QCOMPARE(b->geometry(), QRect(300, 500, 120, 200));
    // The ranges grow to the far edges: 500 + 200 = 700 and 300 + 120 = 420. The route's end
    // follows B's row 2 from 76 to 76 + 490 = 566.
    QCOMPARE(m_ctrl->VertRange(), 700);
    QCOMPARE(m_ctrl->HorzRange(), 420);
    QCOMPARE(m_ctrl->Links().front()->Route.constLast(), QPoint(295, 566));
    QVERIFY(m_ctrl->verticalScrollBar()->maximum() > 0);
}

void tst_TWQLinkCtrl::droppedFieldMakesALink()
{
    TQueryField *a = addTable("A", {"ID", "NAME"});
    TQueryField *b = addTable("B", {"CUST_ID"});
    b->FieldListDragDrop(a->FieldList(), 10, 5); // row 0 of A is current after filling
    QCOMPARE(m_ctrl->Links().size(), size_t(1));
    const TWQLinkEntry &entry = *m_ctrl->Links().front();
    QCOMPARE(entry.LinkType, 0);
    QCOMPARE(entry.FromAlias, QString("A"));
    QCOMPARE(entry.FromField, QString("ID"));
    QCOMPARE(entry.ToAlias, QString("B"));
    QCOMPARE(entry.ToField, QString("CUST_ID"));
    QCOMPARE(entry.FromWindow.data(), a);
    QCOMPARE(entry.ToWindow.data(), b);
    QCOMPARE(entry.Route.size(), 4);
    // A dropped link is neither selected nor reported through the select callback.
    QVERIFY(!entry.Selected);
    QVERIFY(m_selectEvents.isEmpty());

    m_ctrl->AddDroppedLink(m_ctrl.get()); // not a table window: ignored
    QCOMPARE(m_ctrl->Links().size(), size_t(1));
}

void tst_TWQLinkCtrl::addTableFailureLeavesNoWindow()
{
    // An alias that AddTable cannot open fails, leaving no window and no override cursor.
    QVERIFY(!m_ctrl->AddTable("NOSUCHALIAS", "customer", "C", nullptr));
    QVERIFY(m_ctrl->TableWindows().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(addTable("D", {"ID"}));
    // The failed attempt took no slot.
    QCOMPARE(window("D")->pos(), QPoint(20, 10));
}

QTEST_MAIN(tst_TWQLinkCtrl)
#include "tst_TWQLinkCtrl.moc"
