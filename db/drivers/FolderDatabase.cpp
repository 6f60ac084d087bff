/*
 * Treats a folder as a database whose tables are its table files. The folder is listed anew on
 * every call, so files added or removed show up at once. tablePath resolves a requested name
 * against that listing. resolveTable and openTable then open the file through openTableFile; the
 * first hands it to the local engine, and the second scans it. An empty alias selects the messages
 * worded for a folder picked on disk.
 */
#include "FolderDatabase.h"

#include "core/Error.h"
#include "db/engine/LocalEngine.h"
#include "db/files/TableFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

FolderDatabase::FolderDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString folder)
    : m_engine(std::move(engine)), m_alias(std::move(alias)), m_folder(std::move(folder))
{
}

QStringList FolderDatabase::tableFiles() const
{
    const QDir folder(m_folder);
    if (!folder.exists()) {
        if (m_alias.isEmpty())
            throw DatabaseError(QStringLiteral("The folder %1 does not exist").arg(m_folder));
        throw DatabaseError(
            QStringLiteral("The folder %1 of alias %2 does not exist").arg(m_folder, m_alias));
    }
    QStringList names;
    // Hidden files are listed too, and isTableFileName decides which names count as tables.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Readable | QDir::Hidden))
        if (isTableFileName(name))
            names.append(name);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Names are ordered ignoring case first, with a case-sensitive comparison breaking ties.
        // Names that differ only in case therefore keep a fixed order, for example Orders.db
        // before orders.db.
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// The flag has no effect here, since every table file is listed.
QStringList FolderDatabase::tableNames(bool)
{
    return tableFiles();
}

QString FolderDatabase::tablePath(const QString &name) const
{
    const QStringList files = tableFiles();
    auto find = [&files](const QString &wanted) -> QString {
        // An exact match wins over a case-insensitive one, so when Orders.db and orders.db are
        // both present each name finds its own file. Otherwise the first case-insensitive match in
        // sorted order is used.
        if (files.contains(wanted))
            return wanted;
        for (const QString &file : files)
            if (file.compare(wanted, Qt::CaseInsensitive) == 0)
                return file;
        return {};
    };
    QString file = find(name);
    // Extensions are tried only for a name with no suffix, in the order .db, .dbf, .csv. For
    // example, customers finds customers.db before customers.dbf, while orders.old is looked up
    // only as given.
    if (file.isEmpty() && QFileInfo(name).suffix().isEmpty()) {
        for (const char *extension : {".db", ".dbf", ".csv"}) {
            file = find(name + QLatin1String(extension));
            if (!file.isEmpty())
                break;
        }
    }
    if (file.isEmpty()) {
        if (m_alias.isEmpty())
            throw DatabaseError(
                QStringLiteral("Table %1 not found in the folder %2").arg(name, m_folder));
        throw DatabaseError(QStringLiteral("Table %1 not found in alias %2 (folder %3)")
                                .arg(name, m_alias, m_folder));
    }
    return QDir(m_folder).filePath(file);
}

ResolvedTable FolderDatabase::resolveTable(const QString &name, StatementTables &tables)
{
    std::shared_ptr<TableFile> file = openTableFile(tablePath(name));
    const QVector<ColumnInfo> columns = file->columns();
    return {m_engine->addVirtualTable(std::move(file), tables), columns};
}

std::unique_ptr<RowSource> FolderDatabase::openTable(const QString &name)
{
    return openTableFile(tablePath(name))->scan();
}
