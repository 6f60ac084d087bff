/*
 * Qt Test suite for the link-option dialog. It checks the dialog's layout and texts, the caption
 * each link type produces, and how the list of links, the two labels and the join drop-down stay
 * in step. It also checks how a user's pick writes back into the shared link list. init builds a
 * fresh two-entry list and form before every test and points the form's Links at that list, so
 * every change a test makes lands in m_links, where it can be checked. showOn must set StartIndex
 * before the dialog appears, and pick stands in for a user choice.
 */
#include "diagram/TFormWQLinkOption.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Builds a heap entry for the list to own. For example, entry(0, "T1", "ID", "T2", "CUST_ID") is
// captioned "T1.ID = T2.CUST_ID" by LinkCaption.
std::unique_ptr<TWQLinkEntry> entry(quint8 type, const QString &from, const QString &fromField,
                                    const QString &to, const QString &toField)
{
    auto link = std::make_unique<TWQLinkEntry>();
    link->LinkType = type;
    link->FromAlias = from;
    link->FromField = fromField;
    link->ToAlias = to;
    link->ToField = toField;
    return link;
}

} // namespace

class tst_TFormWQLinkOption : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAndTexts();
    void linkCaption_data();
    void linkCaption();
    void opensOnALink();
    void opensOnNoLink_data();
    void opensOnNoLink();
    void pickingATypeChangesTheLink_data();
    void pickingATypeChangesTheLink();
    void dialogChoicesAreNoPicks();
    void typeAboveSevenShowsNoChoice();
    void enterClosesAndF1Beeps();
    void withoutLinksNothingShows();

private:
    void showOn(int index);
    void pick(int index);

    // The form only holds a pointer to this list. Because it is declared before m_form, it is
    // destroyed after the form.
    TWQLinkList m_links;
    std::unique_ptr<TFormWQLinkOption> m_form;
};

void tst_TFormWQLinkOption::init()
{
    // init runs before every test, so entries changed by the previous test are dropped and rebuilt
    // here.
    m_links.clear();
    m_links.push_back(entry(0, "T1", "ID", "T2", "CUST_ID"));
    m_links.push_back(entry(3, "T2", "DATE", "T3", "SINCE"));
    m_form = std::make_unique<TFormWQLinkOption>();
    // Picks made in the dialog write into these entries, which is what the tests read back.
    m_form->Links = &m_links;
}

void tst_TFormWQLinkOption::cleanup()
{
    m_form.reset();
}

void tst_TFormWQLinkOption::showOn(int index)
{
    // The start index is applied when the dialog shows, so it has to be set first.
    m_form->StartIndex = index;
    m_form->show();
    // Waits until the window is on screen, so that geometry and mouse clicks act on laid-out
    // widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_TFormWQLinkOption::pick(int index)
{
    // What a user's choice in the drop-down list does.
    m_form->CBType->setCurrentIndex(index);
    // setCurrentIndex alone does not count as a pick (see dialogChoicesAreNoPicks); the activated
    // signal is what makes the form write the type into the selected link.
    emit m_form->CBType->activated(index);
}

void tst_TFormWQLinkOption::controlsAndTexts()
{
    TFormWQLinkOption &f = *m_form;
    QCOMPARE(f.windowTitle(), QString("Link Option"));
    QCOMPARE(f.size(), QSize(519, 349));
    QCOMPARE(f.palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(f.GroupBox1->geometry(), QRect(8, 12, 497, 285));
    QCOMPARE(f.GroupBox1->title(), QString("Links"));
    // Expected designer geometry of each named control, in dialog coordinates.
    const struct {
        QWidget *widget;
        QRect geometry;
    } placed[] = {
        {f.LForm, {68, 24, 221, 14}},  {f.LTo, {68, 44, 221, 14}},
        {f.CBType, {68, 64, 181, 22}}, {f.LBLink, {12, 96, 473, 181}},
        {f.BBOK, {178, 312, 75, 28}},  {f.BBHelp, {266, 312, 75, 28}},
    };
    for (const auto &p : placed)
        QCOMPARE(p.widget->geometry(), p.geometry);
    QCOMPARE(f.Label1->pos(), QPoint(32, 24));
    QCOMPARE(f.Label2->pos(), QPoint(42, 44));
    QCOMPARE(f.Label3->pos(), QPoint(17, 68));
    QCOMPARE(f.Label1->text(), QString("From :"));
    QCOMPARE(f.Label2->text(), QString("To :"));
    QCOMPARE(f.Label3->text(), QString("With &Join"));
    QCOMPARE(f.Label3->buddy(), f.CBType);
    // Each label's text ends before the control it names.
    QVERIFY(f.Label1->geometry().right() < f.LForm->x());
    QVERIFY(f.Label2->geometry().right() < f.LTo->x());
    QVERIFY(f.Label3->geometry().right() < f.CBType->x());
    QCOMPARE(f.LForm->text(), QString("LForm"));
    QCOMPARE(f.LTo->text(), QString("LTo"));
    QCOMPARE(f.BBOK->text(), QString("&Done"));
    QCOMPARE(f.BBHelp->text(), QString("&Help"));
    QVERIFY(!f.BBHelp->isEnabled());
    // The item order matters: the combo index equals LinkType, so index 3 ">=" matches the caption
    // "T2.DATE >= T3.SINCE" of a type-3 link.
    const QStringList types{"Equal (=)",
                            "Greater (>)",
                            "Less (<)",
                            "Greater or Equal (>=)",
                            "Less or Equal (<=)",
                            "Not or Equal (<>)",
                            "Left Outer Join (*=)",
                            "Right Outer Join (=*)"};
    QCOMPARE(f.CBType->count(), types.size());
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(f.CBType->itemText(i), types[i]);
    QVERIFY(!f.CBType->isEditable());
}

void tst_TFormWQLinkOption::linkCaption_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << 0 << "T1.ID = T2.CUST_ID";
    QTest::newRow("1") << 1 << "T1.ID > T2.CUST_ID";
    QTest::newRow("2") << 2 << "T1.ID < T2.CUST_ID";
    QTest::newRow("3") << 3 << "T1.ID >= T2.CUST_ID";
    QTest::newRow("4") << 4 << "T1.ID <= T2.CUST_ID";
    QTest::newRow("5") << 5 << "T1.ID <> T2.CUST_ID";
    // Types 6 and 7 put the join words in front, with a leading space, and still compare with "=".
    QTest::newRow("6") << 6 << " LEFT OUTER JOIN ON T1.ID = T2.CUST_ID";
    QTest::newRow("7") << 7 << " RIGHT OUTER JOIN ON T1.ID = T2.CUST_ID";
    // Any type above 7, up to the quint8 maximum of 255, falls back to just the target alias and
    // field.
    QTest::newRow("8") << 8 << "T2.CUST_ID";
    QTest::newRow("255") << 255 << "T2.CUST_ID";
}

void tst_TFormWQLinkOption::linkCaption()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    // LinkCaption is static, so it is checked without a form.
    QCOMPARE(TFormWQLinkOption::LinkCaption(*entry(quint8(type), "T1", "ID", "T2", "CUST_ID")),
             caption);
}

void tst_TFormWQLinkOption::opensOnALink()
{
    // Opening on index 1 selects the second row, fills both labels from that link, and sets the
    // combo to its type, 3.
    showOn(1);
    QCOMPARE(m_form->LBLink->count(), 2);
    QCOMPARE(m_form->LBLink->item(0)->text(), QString("T1.ID = T2.CUST_ID"));
    QCOMPARE(m_form->LBLink->item(1)->text(), QString("T2.DATE >= T3.SINCE"));
    // Each row of the link list is drawn 14 pixels high.
    QCOMPARE(m_form->LBLink->visualItemRect(m_form->LBLink->item(0)).height(), 14);
    QVERIFY(m_form->LBLink->item(1)->isSelected());
    QCOMPARE(m_form->LForm->text(), QString("T2.DATE"));
    QCOMPARE(m_form->LTo->text(), QString("T3.SINCE"));
    QCOMPARE(m_form->CBType->currentIndex(), 3);

    // A row the user clicks shows its link.
    QTest::mouseClick(m_form->LBLink->viewport(), Qt::LeftButton, {},
                      m_form->LBLink->visualItemRect(m_form->LBLink->item(0)).center());
    QCOMPARE(m_form->LForm->text(), QString("T1.ID"));
    QCOMPARE(m_form->CBType->currentText(), QString("Equal (=)"));
}

void tst_TFormWQLinkOption::opensOnNoLink_data()
{
    QTest::addColumn<int>("index");
    // Both -1 and 2 (one past the last of the two entries) leave no row selected, so the labels
    // keep their designer texts and the combo is blank.
    QTest::newRow("no selected link") << -1;
    QTest::newRow("past the last link") << 2;
}

void tst_TFormWQLinkOption::opensOnNoLink()
{
    QFETCH(int, index);
    showOn(index);
    QCOMPARE(m_form->LBLink->count(), 2);
    QVERIFY(m_form->LBLink->selectedItems().isEmpty());
    QCOMPARE(m_form->LForm->text(), QString("LForm"));
    QCOMPARE(m_form->LTo->text(), QString("LTo"));
    QCOMPARE(m_form->CBType->currentIndex(), -1);

    pick(2); // with no row selected a pick changes nothing
    // Neither link changed, because a pick needs a selected row.
    QCOMPARE(m_links[0]->LinkType, 0);
    QCOMPARE(m_links[1]->LinkType, 3);
}

void tst_TFormWQLinkOption::pickingATypeChangesTheLink_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("row");
    QTest::newRow("less") << 2 << "T1.ID < T2.CUST_ID";
    QTest::newRow("left outer join") << 6 << " LEFT OUTER JOIN ON T1.ID = T2.CUST_ID";
}

void tst_TFormWQLinkOption::pickingATypeChangesTheLink()
{
    QFETCH(int, type);
    QFETCH(QString, row);
    // Row 0 is selected, so the pick goes to link 0 only; its row text is redrawn and stays
    // selected.
    showOn(0);
    pick(type);
    QCOMPARE(m_links[0]->LinkType, type);
    QCOMPARE(m_form->LBLink->item(0)->text(), row);
    QVERIFY(m_form->LBLink->item(0)->isSelected());
    QCOMPARE(m_links[1]->LinkType, 3);
}

void tst_TFormWQLinkOption::dialogChoicesAreNoPicks()
{
    showOn(0);
    m_form->LBLink->setCurrentRow(1); // sets CBType to 3 without touching the link
    QCOMPARE(m_form->CBType->currentIndex(), 3);
    QCOMPARE(m_links[1]->LinkType, 3);
    QCOMPARE(m_links[0]->LinkType, 0);

    // While Updating is set, CBTypeChange leaves the link alone. Once it is cleared, the same call
    // copies combo index 5 into the selected link 1.
    m_form->Updating = true;
    m_form->CBType->setCurrentIndex(5);
    m_form->CBTypeChange();
    QCOMPARE(m_links[1]->LinkType, 3);
    m_form->Updating = false;
    m_form->CBTypeChange();
    QCOMPARE(m_links[1]->LinkType, 5);
}

void tst_TFormWQLinkOption::typeAboveSevenShowsNoChoice()
{
    // Set before showing, so the dialog opens on a type the combo has no item for.
    m_links[0]->LinkType = 9;
    showOn(0);
    QCOMPARE(m_form->LBLink->item(0)->text(), QString("T2.CUST_ID"));
    QCOMPARE(m_form->CBType->currentIndex(), -1);
    pick(1);
    QCOMPARE(m_links[0]->LinkType, 1);
    // A pick turns the out-of-range type back into a listed one and redraws its caption.
    QCOMPARE(m_form->LBLink->item(0)->text(), QString("T1.ID > T2.CUST_ID"));
}

void tst_TFormWQLinkOption::enterClosesAndF1Beeps()
{
    showOn(0);
    pick(4);
    QTest::keyClick(m_form->LBLink, Qt::Key_F1); // beeps; the dialog stays
    QVERIFY(m_form->isVisible());
    // FormKeyDown reports whether it handled the key: true for F1, false for any other key tried
    // here.
    QVERIFY(m_form->FormKeyDown(Qt::Key_F1));
    QVERIFY(!m_form->FormKeyDown(Qt::Key_A));

    // Return in the combo accepts the dialog, and the pick made before closing stays in the link.
    QTest::keyClick(m_form->CBType, Qt::Key_Return);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QCOMPARE(m_links[0]->LinkType, 4);
}

void tst_TFormWQLinkOption::withoutLinksNothingShows()
{
    // With no list the form must still open: the list is empty, and picks and clicks leave the
    // labels at their designer texts.
    m_form->Links = nullptr;
    showOn(0);
    QCOMPARE(m_form->LBLink->count(), 0);
    pick(2);
    m_form->LBLinkClick();
    QCOMPARE(m_form->LForm->text(), QString("LForm"));
}

QTEST_MAIN(tst_TFormWQLinkOption)
#include "tst_TFormWQLinkOption.moc"
