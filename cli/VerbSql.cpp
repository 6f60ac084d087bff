#include "Verb.h"
#include "model/TWrenQuery.h"

#include <QIODevice>

// wren-query sql FILE.wqf: the lines WriteSQL writes, each ended by '\n', tabs kept.
int verbSql(const QStringList &arguments, VerbStreams &streams)
{
    TWrenQuery query;
    query.LoadFromFile(arguments.at(0));
    streams.out.write(query.SQL()->Text().toUtf8());
    return 0;
}
