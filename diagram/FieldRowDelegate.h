#pragma once

#include <QStyledItemDelegate>

// Paints a field row: white on red when the row takes part in a link, black on
// white otherwise. Current and selected rows get no highlight of their own;
// only the focus rectangle marks the focused row.
class FieldRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
