#pragma once

#include "DemoTable.h"

#include <QDir>
#include <QString>

// Writes the demo data into a folder: standard/ with the table files,
// demo.sqlite with the same tables (dates as ISO text), and aliases.ini
// naming both by absolute paths. Everything is written into a temporary folder
// beside them first and then renamed into place, aliases.ini last, so that a
// failed run leaves the previous data whole. Only these files are replaced.
class DemoWriter {
public:
    explicit DemoWriter(const QString &folder);

    // Raises Error naming what could not be written.
    void write(const QVector<DemoTable> &tables);

private:
    void writeTableFile(const DemoTable &table, const QString &path);
    void writeCsv(const DemoTable &table, const QString &path);
    void writeSqlite(const QVector<DemoTable> &tables, const QString &path);
    void writeAliases(const QString &path);
    void moveIntoPlace(const QString &from, const QString &to);

    QDir m_folder;
};
