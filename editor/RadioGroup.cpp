/*
 * A QGroupBox holding one QRadioButton per item in a QButtonGroup whose ids are the item indices,
 * so checkedId gives the chosen item or -1. Only user clicks emit clicked; SetItemIndex checks or
 * clears buttons without it.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    // Filled column by column, as many rows as the items need.
    const int rows =
        std::max(1, (int(items.size()) + std::max(columns, 1) - 1) / std::max(columns, 1));
    // Example: 5 items in 2 columns give 3 rows, so items 0 to 2 fill column 0 and items 3 and 4
    // fill column 1. A columns value below 1 counts as 1.
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        m_buttons.append(button);
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // An index outside 0..Count()-1 gets a null button from QList::value and so clears the choice.
    if (QRadioButton *button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_group->setExclusive(false);
    for (QRadioButton *button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}
