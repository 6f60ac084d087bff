/*
 * Qt Test suite for the diagram's table window, TQueryField. It checks the window's painting, the
 * hit zones of its 120 x 200 frame, and left-button tracking that moves and resizes within minimum
 * sizes. It checks OnResize reports, which are gated by SetStartMove except for scrolling, and the
 * y position that links anchor to. It also checks drag-and-drop between two windows, which fills
 * both link ends and marks the linked rows, and how AssignFields and LoadFields fill the field
 * list. init shows a fresh 800 x 600 owner before each test. addWindow parents every window to
 * that owner, so resetting it in cleanup deletes them all.
 */
#include "core/Error.h"
#include "diagram/TQueryField.h"
#include "diagram/TWQFieldListBox.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

using Zone = TQueryField::HitZone;
// Registers the enum so it can be a QTest data column.
Q_DECLARE_METATYPE(TQueryField::HitZone)

namespace {

// Expected pixel colours for the frame, caption bar and linked rows.
const QRgb Silver = qRgb(192, 192, 192);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Gray = qRgb(128, 128, 128);
const QRgb Navy = qRgb(0, 0, 128);
const QRgb Red = qRgb(255, 0, 0);

// Row i is named "F" followed by i; for example, numberedFields(3) gives F0, F1, F2. fieldAnchor
// relies on this naming.
QStringList numberedFields(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("F%1").arg(i);
    return names;
}

} // namespace

class tst_TQueryField : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paintsFrameCaptionAndLinkedRows();
    void hitZones_data();
    void hitZones();
    void trackingMovesAndSizesWithinLimits_data();
    void trackingMovesAndSizesWithinLimits();
    void movesAndResizesReportOnlyOncePlaced();
    void minimumHeightLeavesNoRows();
    void scrollingReportsEveryTopRowChange_data();
    void scrollingReportsEveryTopRowChange();
    void fieldAnchor_data();
    void fieldAnchor();
    void dropOnAnotherWindowFillsBothEnds();
    void dropsThatMakeNoLink();
    void assignFieldsNullOnlyRealigns();
    void loadFields_data();
    void loadFields();

private:
    TQueryField *addWindow(const QString &caption, const QStringList &fields, QPoint at);

    std::unique_ptr<QWidget> m_owner;
};

void tst_TQueryField::init()
{
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(800, 600);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void tst_TQueryField::cleanup()
{
    m_owner.reset();
}

TQueryField *tst_TQueryField::addWindow(const QString &caption, const QStringList &fields,
                                        QPoint at)
{
    // Parented to the owner and never deleted here, so cleanup's reset frees it.
    auto *window = new TQueryField(m_owner.get());
    window->SetCaption(caption);
    window->move(at);
    // The fields are set after the move, and before show, so the window appears with its rows.
    window->AssignFields(&fields);
    window->show();
    return window;
}

void tst_TQueryField::paintsFrameCaptionAndLinkedRows()
{
    TQueryField *window = addWindow("customers", {"ID", "NAME", "CITY"}, {20, 10});
    // Marks row 1 as linked before the grab, so it is painted red.
    MarkFieldRow(window->FieldList(), 1, true);
    const QImage image = window->grab().toImage();
    // A new window is 120 x 200.
    QCOMPARE(image.size(), QSize(120, 200));

    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Outer ring silver on the top and left and black on the bottom and right; inner ring white
    // and gray; navy caption bar from (4, 4) to (115, 23); silver body around the list.
    const Probe probes[] = {
        {0, 0, Silver},    {0, 199, Silver},   {60, 0, Silver},   {0, 100, Silver},
        {119, 0, Black},   {119, 199, Black},  {60, 199, Black},  {119, 100, Black},
        {1, 1, White},     {1, 198, White},    {60, 1, White},    {1, 100, White},
        {118, 1, Gray},    {118, 198, Gray},   {60, 198, Gray},   {118, 100, Gray},
        {2, 2, Silver},    {3, 10, Silver},    {116, 10, Silver}, {60, 24, Silver},
        {4, 4, Navy},      {115, 23, Navy},    {8, 14, Navy},     {112, 14, Navy},
        {60, 197, Silver}, {116, 100, Silver},
    };
    for (const Probe &p : probes)
        QVERIFY2(image.pixel(p.x, p.y) == p.colour,
                 qPrintable(QStringLiteral("pixel %1,%2").arg(p.x).arg(p.y)));

    // The caption text is white (smoothed at its edges), centred in the bar.
    QRect text;
    // Gathers bright pixels inside the caption bar; a red channel above 160 separates white text
    // from the navy bar, whose red is 0.
    for (int y = 4; y < 24; ++y)
        for (int x = 4; x < 116; ++x)
            if (qRed(image.pixel(x, y)) > 160)
                text |= QRect(x, y, 1, 1);
    QVERIFY(text.width() > 30);
    QVERIFY(qAbs(text.center().x() - 60) <= 2);
    QVERIFY(qAbs(text.center().y() - 14) <= 2);

    // Linked rows are red with white text, the others white with black text, right
    // across the row; the current row (0) has no highlight of its own.
    TWQFieldListBox *list = window->FieldList();
    // Maps a row's rect from viewport coordinates to window coordinates, so it indexes the grabbed
    // image.
    const auto rowAt = [&](int row) {
        const QRect r = list->visualItemRect(list->item(row));
        return QRect(list->viewport()->mapTo(window, r.topLeft()), r.size());
    };
    const QRect linked = rowAt(1);
    const QRect plain = rowAt(0);
    QCOMPARE(linked.height(), 16);
    // Samples one pixel in from the row's right end, past any text, to see the row background.
    QCOMPARE(image.pixel(linked.right() - 1, linked.center().y()), Red);
    QCOMPARE(image.pixel(plain.right() - 1, plain.center().y()), White);
    // Text pixels, smoothed at their edges: light on the red row, dark on the white one.
    int lightText = 0;
    int darkText = 0;
    for (int x = linked.left(); x < linked.left() + 40; ++x)
        for (int dy = 0; dy < 16; ++dy) {
            // A green channel above 160 can't be the red background, and a red channel below 96
            // can't be the white one, so only text pixels count.
            lightText += qGreen(image.pixel(x, linked.top() + dy)) > 160;
            darkText += qRed(image.pixel(x, plain.top() + dy)) < 96;
        }
    QVERIFY(lightText > 10);
    QVERIFY(darkText > 10);
}

void tst_TQueryField::hitZones_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Zone>("zone");
    // A window of 120 x 200; bounds are inclusive.
    QTest::newRow("top-left corner") << QPoint(3, 3) << Zone::TopLeft;
    QTest::newRow("top-left corner edge") << QPoint(10, 10) << Zone::TopLeft;
    QTest::newRow("top-right corner") << QPoint(117, 3) << Zone::TopRight;
    QTest::newRow("top-right corner is 6 tall") << QPoint(110, 5) << Zone::TopRight;
    QTest::newRow("right edge below it") << QPoint(117, 8) << Zone::Right;
    QTest::newRow("bottom-right corner") << QPoint(117, 197) << Zone::BottomRight;
    // The outer bound (120, 200) still counts as the bottom-right corner.
    QTest::newRow("bottom-right outer bound") << QPoint(120, 200) << Zone::BottomRight;
    QTest::newRow("bottom-left corner") << QPoint(3, 191) << Zone::BottomLeft;
    QTest::newRow("top edge") << QPoint(60, 5) << Zone::Top;
    QTest::newRow("bottom edge") << QPoint(60, 195) << Zone::Bottom;
    QTest::newRow("left edge") << QPoint(5, 100) << Zone::Left;
    QTest::newRow("right edge") << QPoint(115, 100) << Zone::Right;
    QTest::newRow("caption") << QPoint(60, 15) << Zone::Caption;
    QTest::newRow("just inside the top edge") << QPoint(60, 6) << Zone::Caption;
    QTest::newRow("just inside the left edge") << QPoint(6, 100) << Zone::Caption;
    QTest::newRow("just inside the bottom edge") << QPoint(60, 194) << Zone::Caption;
    QTest::newRow("beside the top-left corner") << QPoint(11, 10) << Zone::Caption;
    QTest::newRow("below the top-right corner") << QPoint(110, 6) << Zone::Caption;
}

void tst_TQueryField::hitZones()
{
    QFETCH(QPoint, at);
    QFETCH(Zone, zone);
    // Neither shown nor given fields; HitTest works from the default size alone.
    TQueryField window;
    QCOMPARE(window.HitTest(at.x(), at.y()), zone);
}

void tst_TQueryField::trackingMovesAndSizesWithinLimits_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("geometry");
    // The window starts at (20, 10), 120 x 200.
    QTest::newRow("move by the caption")
        << QPoint(60, 15) << QPoint(30, 40) << QRect(50, 50, 120, 200);
    // Worked limits: narrowing 120 by 100 stops at width 50; dragging the left edge keeps the
    // right edge at 140, so x becomes 90. Lowering 200 by 300 stops at height 28, and the top edge
    // then stops at 210 - 28 = 182.
    QTest::newRow("widen from the right")
        << QPoint(118, 100) << QPoint(20, 0) << QRect(20, 10, 140, 200);
    QTest::newRow("narrow to the limit")
        << QPoint(118, 100) << QPoint(-100, 0) << QRect(20, 10, 50, 200);
    QTest::newRow("left edge stops at the limit")
        << QPoint(2, 100) << QPoint(100, 0) << QRect(90, 10, 50, 200);
    QTest::newRow("grow from the top-left")
        << QPoint(3, 3) << QPoint(-10, -5) << QRect(10, 5, 130, 205);
    QTest::newRow("lower to the limit")
        << QPoint(60, 198) << QPoint(0, -300) << QRect(20, 10, 120, 28);
    QTest::newRow("top edge stops at the limit")
        << QPoint(60, 2) << QPoint(0, 500) << QRect(20, 182, 120, 28);
    QTest::newRow("grow from the bottom-right")
        << QPoint(118, 198) << QPoint(10, 10) << QRect(20, 10, 130, 210);
}

void tst_TQueryField::trackingMovesAndSizesWithinLimits()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, geometry);
    TQueryField *window = addWindow("T", {"A"}, {20, 10});
    // A right-button press starts no tracking, so the move that follows changes nothing.
    window->MouseDown(Qt::RightButton, press.x(), press.y());
    window->MouseMove(press.x() + delta.x(), press.y() + delta.y());
    QCOMPARE(window->geometry(), QRect(20, 10, 120, 200)); // only the left button tracks

    window->MouseDown(Qt::LeftButton, press.x(), press.y());
    window->MouseMove(press.x() + delta.x(), press.y() + delta.y());
    // Releasing the button ends tracking before the geometry is checked.
    window->MouseUp(Qt::LeftButton);
    QCOMPARE(window->geometry(), geometry);
}

void tst_TQueryField::movesAndResizesReportOnlyOncePlaced()
{
    TQueryField *window = addWindow("T", {"A"}, {20, 10});
    QList<QObject *> senders;
    // Records each sender, so the test can count reports and check who sent them.
    window->OnResize = [&](QObject *sender) { senders << sender; };

    window->move(30, 30);
    window->resize(140, 200);
    QCOMPARE(senders.size(), 0);
    // 112 is the 120 width less 4 on each side: the list is not re-laid out until the window is
    // placed.
    QCOMPARE(window->FieldList()->width(), 112); // not re-laid out either

    // Once SetStartMove(true) is called, every move and resize reports. The resize to 150 x 210
    // lays the list at (4, 26) with size 150 - 8 by 210 - 26 - 4.
    window->SetStartMove(true);
    window->move(40, 40);
    QCOMPARE(senders, QList<QObject *>{window});
    window->resize(150, 210);
    QCOMPARE(senders.size(), 2);
    QCOMPARE(window->FieldList()->geometry(), QRect(4, 26, 142, 180));
}

void tst_TQueryField::minimumHeightLeavesNoRows()
{
    TQueryField *window = addWindow("T", numberedFields(3), {20, 10});
    window->SetStartMove(true);
    // At the minimum height the list gets height 0 rather than a partial row.
    window->resize(120, TQueryField::MinHeight);
    QCOMPARE(window->FieldList()->height(), 0);
}

void tst_TQueryField::scrollingReportsEveryTopRowChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("scroll bar") << "scroll bar";
    QTest::newRow("mouse wheel") << "wheel";
    QTest::newRow("keyboard") << "keyboard";
}

void tst_TQueryField::scrollingReportsEveryTopRowChange()
{
    QFETCH(QString, how);
    TQueryField *window = addWindow("T", numberedFields(40), {20, 10});
    int reports = 0;
    window->OnResize = [&](QObject *sender) {
        QCOMPARE(sender, window);
        ++reports;
    };
    // Reported whatever StartMove is.
    TWQFieldListBox *list = window->FieldList();
    if (how == "scroll bar") {
        // Three routes to a new top row: a page step on the scroll bar, one wheel notch, and the
        // End key.
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (how == "wheel") {
        const QPointF at(20, 20);
        // An angle delta of -120 is one notch downward.
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    } else {
        QTest::keyClick(list, Qt::Key_End);
    }
    // A top index above 0 proves the list actually scrolled.
    QVERIFY(list->TopIndex() > 0);
    QVERIFY(reports >= 1);
}

void tst_TQueryField::fieldAnchor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("anchor");
    // The window's top is 10; rows F0 to F19, then DUP twice.
    QTest::newRow("first row, no scrolling") << "F0" << 0 << 10 + 26 + 8;
    // Worked anchor: window top 10 + list top 26 + (row 7 - top row 5) * 16 + 8 for half a row =
    // 76.
    QTest::newRow("visible row below the top") << "F7" << 5 << 10 + 26 + 2 * 16 + 8;
    QTest::newRow("top row") << "F5" << 5 << 10 + 26 + 8;
    // Fields scrolled out, or not found, anchor at 10 + 12, the middle of the caption bar; the
    // "f7" row shows the match is case-sensitive.
    QTest::newRow("scrolled out above") << "F3" << 5 << 10 + 12;
    QTest::newRow("letter case differs") << "f7" << 5 << 10 + 12;
    QTest::newRow("not in the list") << "NOPE" << 0 << 10 + 12;
    // The two DUP rows are 20 and 21; the last one is used, 21 - 5 = 16 rows below the top.
    QTest::newRow("the last of equal rows counts") << "DUP" << 5 << 10 + 26 + 16 * 16 + 8;
}

void tst_TQueryField::fieldAnchor()
{
    QFETCH(QString, field);
    QFETCH(int, topRow);
    QFETCH(int, anchor);
    TQueryField *window = addWindow("T",
                                    numberedFields(20) << "DUP"
                                                       << "DUP",
                                    {20, 10});
    // Scrolls so that topRow is the first visible row; the next line confirms this through
    // TopIndex.
    window->FieldList()->verticalScrollBar()->setValue(topRow);
    QCOMPARE(window->FieldList()->TopIndex(), topRow);
    QCOMPARE(window->FieldAnchorY(field), anchor);
}

void tst_TQueryField::dropOnAnotherWindowFillsBothEnds()
{
    TQueryField *a = addWindow("A", {"ID", "NAME"}, {20, 10});
    TQueryField *b = addWindow("B", {"CUST_ID", "ID"}, {300, 10});
    QList<QObject *> added;
    b->OnAddLink = [&](QObject *sender) {
        QVERIFY(b->TargetWindow()); // filled before the event
        added << sender;
    };
    // The current row of the dragged list gives the source field (NAME); a drop at y = 5 falls in
    // b's row 0, CUST_ID.
    a->FieldList()->setCurrentRow(1);
    // DragOver accepts a field list from another window.
    QVERIFY(b->FieldListDragOver(a->FieldList(), 10, 5));

    b->FieldListDragDrop(a->FieldList(), 10, 5);
    QCOMPARE(added, QList<QObject *>{b});
    QCOMPARE(b->SourceCaption(), QString("A"));
    QCOMPARE(b->SourceField(), QString("NAME"));
    QCOMPARE(b->SourceWindow(), a);
    QCOMPARE(b->TargetCaption(), QString("B"));
    QCOMPARE(b->TargetField(), QString("CUST_ID"));
    QCOMPARE(b->TargetWindow(), b);
    // Only the two rows that were joined are marked linked.
    QVERIFY(a->FieldList()->RowLinked(1));
    QVERIFY(!a->FieldList()->RowLinked(0));
    QVERIFY(b->FieldList()->RowLinked(0));

    // The same pair again makes a second link.
    b->FieldListDragDrop(a->FieldList(), 10, 5);
    // The repeat drop raised OnAddLink a second time.
    QCOMPARE(added.size(), 2);
}

void tst_TQueryField::dropsThatMakeNoLink()
{
    TQueryField *a = addWindow("A", {"ID", "NAME"}, {20, 10});
    TQueryField *b = addWindow("B", {"CUST_ID"}, {300, 10});
    int added = 0;
    // Both windows share one handler through chained assignment.
    a->OnAddLink = b->OnAddLink = [&](QObject *) { ++added; };
    QObject notAList;

    // A window rejects its own list and any object that is not a field list.
    QVERIFY(!a->FieldListDragOver(a->FieldList(), 10, 5));
    QVERIFY(!b->FieldListDragOver(&notAList, 10, 5));
    a->FieldListDragDrop(a->FieldList(), 10, 20);  // own list
    // b has only one row, so y = 150 hits no row.
    b->FieldListDragDrop(a->FieldList(), 10, 150); // below the last row
    a->FieldList()->setCurrentRow(-1);
    b->FieldListDragDrop(a->FieldList(), 10, 5); // nothing was pressed in the dragged list
    QCOMPARE(added, 0);
    for (TQueryField *w : {a, b})
        for (int row = 0; row < w->FieldList()->count(); ++row)
            QVERIFY(!w->FieldList()->RowLinked(row));
}

void tst_TQueryField::assignFieldsNullOnlyRealigns()
{
    TQueryField *window = addWindow("T", {"A", "B", "C"}, {20, 10});
    MarkFieldRow(window->FieldList(), 2, true);
    MarkFieldRow(window->FieldList(), 7, true); // no such row: nothing happens
    window->FieldList()->setCurrentRow(2);
    // Without SetStartMove this resize leaves the list laid out for the old size.
    window->resize(200, 100);

    // A null list keeps the rows and their marks but resets the current row to 0 and re-lays out
    // the list for 200 x 100, giving 192 x 70.
    window->AssignFields(nullptr);
    QCOMPARE(window->FieldList()->count(), 3);
    QVERIFY(window->FieldList()->RowLinked(2));
    QCOMPARE(window->FieldList()->currentRow(), 0);
    QCOMPARE(window->FieldList()->geometry(), QRect(4, 26, 192, 70));

    const QStringList other{"X", "Y"};
    // A real list replaces the rows and clears the marks.
    window->AssignFields(&other);
    QCOMPARE(window->FieldList()->item(1)->text(), QString("Y"));
    QVERIFY(!window->FieldList()->RowLinked(1));
}

void tst_TQueryField::loadFields_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("error"); // part of the message; empty when the table opens
    // The fixtures folder comes from a compile-time macro; the trailing slash lets a table file
    // name be joined to it.
    const QString folder = QStringLiteral(WREN_TEST_FIXTURES "/");
    QTest::newRow("table file in a folder")
        << folder << "customer.csv" << QStringList{"CustNo", "Company", "City"} << "";
    QTest::newRow("unknown alias")
        << "NOSUCHALIAS"
        << "customer" << QStringList{"A", "B"} << "Invalid alias name NOSUCHALIAS";
    QTest::newRow("missing table file")
        << folder << "nosuch.csv" << QStringList{"A", "B"} << "nosuch.csv";
}

void tst_TQueryField::loadFields()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, rows);
    QFETCH(QString, error);
    TQueryField *window = addWindow("T", {"A", "B"}, {20, 10});
    window->FieldList()->setCurrentRow(1);
    // Either the table opens, and no error was expected, or DatabaseError is raised and its
    // message must contain the expected text.
    try {
        window->LoadFields(database, table);
        QVERIFY2(error.isEmpty(), "the table should not open");
    } catch (const DatabaseError &raised) {
        QVERIFY2(!error.isEmpty() && raised.message().contains(error),
                 qPrintable(raised.message()));
    }
    // The database and table names are stored even when opening fails.
    QCOMPARE(window->DatabaseName(), database);
    QCOMPARE(window->TableName(), table);
    QStringList shown;
    for (int row = 0; row < window->FieldList()->count(); ++row)
        shown << window->FieldList()->item(row)->text();
    // On failure the old rows stay; on success the table's columns replace them.
    QCOMPARE(shown, rows);
    QCOMPARE(window->FieldList()->currentRow(), 0);
    // No override cursor is left behind, whether or not the load failed.
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(tst_TQueryField)
#include "tst_TQueryField.moc"
