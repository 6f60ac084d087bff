#include "Verb.h"
#include "db/TSession.h"

#include <QIODevice>

// wren-query aliases: one line per alias, its name, a tab, its driver name.
int verbAliases(const QStringList &, VerbStreams &streams)
{
    QStringList names;
    Session().GetAliasNames(names);
    for (const QString &name : names)
        streams.out.write((name + QLatin1Char('\t') + Session().GetAliasDriverName(name)).toUtf8() +
                          '\n');
    return 0;
}
