#pragma once

#include <QJsonObject>

class TWrenQuery;

// A query definition as one JSON object: FileVersion, Duplicate and the six
// lists under their property names, each record as an object whose keys are
// the record's field names (byte fields as numbers, texts as strings).
class DefinitionJson {
public:
    static QJsonObject toJson(const TWrenQuery &query);
    // Fills the query's lists and Duplicate (FileVersion is ignored); texts are
    // cut to their field widths. Raises Error naming the first key that is
    // unknown or holds the wrong kind of value.
    static void fromJson(const QJsonObject &object, TWrenQuery &query);
};
