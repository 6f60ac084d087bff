#pragma once

#include "ui/Prompts.h"

#include <QString>

// A table chosen as a file on disk: its folder serves as the database and the
// file as the table. /data/Orders.db gives the database "/data/", the table
// "Orders.db" and the alias "Orders".
struct TableFileChoice {
    QString DatabaseName; // the folder, ending in the platform's separator
    QString TableName;    // the file name with its extension
    QString Alias;        // the file name up to its last point; a name without one stays whole

    static TableFileChoice FromPath(const QString &path);
    // The file dialog that picks a table file: "Select Database File", the
    // Paradox, xBase, Access and all-files choices, default suffix "db".
    static FileDialogRequest DialogRequest();
};
