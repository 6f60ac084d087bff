#include "DefinitionJson.h"
#include "Verb.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"

#include <QIODevice>
#include <QJsonDocument>

// wren-query create FILE.wqf: the JSON that `show` prints, read from standard
// input, saved as a definition file.
int verbCreate(const QStringList &arguments, VerbStreams &streams)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(streams.in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("Standard input is not valid JSON: %1 at offset %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    if (!document.isObject())
        throw Error(QStringLiteral("Standard input is not a JSON object"));
    TWrenQuery query;
    DefinitionJson::fromJson(document.object(), query);
    query.SaveToFile(arguments.at(0));
    return 0;
}
