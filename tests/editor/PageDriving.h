#pragma once

#include "editor/FieldsPage.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

// The user's moves on the editor's pages, for tests that drive them.

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Selects a node of the All Fields tree and clicks it: a table node, or one
// of its field nodes when field is given.
inline void clickNode(FieldsPage &page, const QString &alias, const QString &field = {})
{
    const QList<QTreeWidgetItem *> tables =
        page.FieldAllField->findItems(alias, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(!tables.isEmpty());
    QTreeWidgetItem *node = tables.first();
    for (int i = 0; i < node->childCount() && !field.isEmpty(); ++i)
        if (node->child(i)->text(0) == field)
            node = node->child(i);
    QVERIFY(field.isEmpty() || node->parent());
    page.FieldAllField->setCurrentItem(node);
    page.FieldAllFieldClick();
}

// The user's pick in a drop-down list, which runs its click handler.
template <class Page> void pick(QComboBox *box, int index, Page *page, void (Page::*handler)())
{
    box->setCurrentIndex(index);
    (page->*handler)();
}
