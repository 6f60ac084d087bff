/*
 * Turns a chosen file path into a database folder, a table file and an alias, and describes the
 * file dialog that picks such a file.
 */
#include "TableFileChoice.h"

#include <QDir>
#include <QFileInfo>

TableFileChoice TableFileChoice::FromPath(const QString &path)
{
    const QFileInfo info(path);
    TableFileChoice choice;
    // absolutePath resolves a relative path against the current directory. Native separators give
    // backslashes on Windows.
    choice.DatabaseName = QDir::toNativeSeparators(info.absolutePath());
    // A file at a root already has a path ending in a separator, so this check keeps it from being
    // doubled.
    if (!choice.DatabaseName.endsWith(QDir::separator()))
        choice.DatabaseName += QDir::separator();
    choice.TableName = info.fileName();
    // Only the last point counts, so a.b.db gives the alias a.b. A name starting with its only
    // point, such as .db, gives an empty alias.
    const qsizetype point = choice.TableName.lastIndexOf(QLatin1Char('.'));
    choice.Alias = point < 0 ? choice.TableName : choice.TableName.left(point);
    return choice;
}

FileDialogRequest TableFileChoice::DialogRequest()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Select Database File");
    request.filter = QStringLiteral("Paradox Files (*.db);;xBase Files (*.dbf);;"
                                    "Access File (*.mdb);;All File (*.*)");
    request.defaultSuffix = QStringLiteral("db");
    return request;
}
