#include "Verb.h"
#include "db/TSession.h"

#include <QIODevice>

// wren-query tables ALIAS: the alias's table names, one a line, in the session's order.
int verbTables(const QStringList &arguments, VerbStreams &streams)
{
    QStringList names;
    Session().GetTableNames(arguments.at(0), QStringLiteral("*.*"), false, false, names);
    for (const QString &name : names)
        streams.out.write(name.toUtf8() + '\n');
    return 0;
}
