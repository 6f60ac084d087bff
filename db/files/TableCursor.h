#pragma once

#include <QVariant>

// A position in one table file's rows, moved forward only. Values are decoded
// when asked for, so a statement that reads two columns of twenty decodes two.
// A cursor keeps what it needs of its file: it may outlive the TableFile.
class TableCursor {
public:
    virtual ~TableCursor() = default;
    // Moves to the next row (the first one on the first call); false at the end.
    // Raises DatabaseError for a damaged file.
    virtual bool next() = 0;
    // The current row's value of a column, by the conventions of db/TField.h.
    // Raises DatabaseError for a damaged value (a memo pointing outside its file).
    virtual QVariant value(int column) = 0;
};
