#pragma once

#include <QString>

// A table as a statement of the local dialect names it.
struct TableReference {
    enum Kind {
        AliasTable,    // ':ALIAS:name' (or ALIAS.name): a table of an alias
        FileTable,     // '/path/file.dbf': a table file
        DatabaseTable, // [name] or name: a table of the statement's own database
    };

    Kind kind = DatabaseTable;
    QString alias; // AliasTable only
    QString name;  // the table name, or the file's path

    bool operator==(const TableReference &other) const = default;
};
