#include "DefinitionJson.h"
#include "Verb.h"
#include "model/TWrenQuery.h"

#include <QIODevice>
#include <QJsonDocument>

// wren-query show FILE.wqf: the definition as one JSON object. It needs no
// alias, so the SQL text is not built.
int verbShow(const QStringList &arguments, VerbStreams &streams)
{
    TWrenQuery query;
    query.LoadDefinitionFromFile(arguments.at(0));
    streams.out.write(QJsonDocument(DefinitionJson::toJson(query)).toJson(QJsonDocument::Indented));
    return 0;
}
