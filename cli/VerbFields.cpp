#include "Verb.h"
#include "db/TTable.h"

#include <QIODevice>

// wren-query fields ALIAS TABLE: one line per field in column order, its
// name, a tab, its type name (ftString and so on).
int verbFields(const QStringList &arguments, VerbStreams &streams)
{
    TTable table;
    table.SetDatabaseName(arguments.at(0));
    table.SetTableName(arguments.at(1));
    DataSetOpenGuard open(table);
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField *field = table.Fields(i);
        streams.out.write(field->FieldName().toUtf8() + '\t' + fieldTypeName(field->DataType()) +
                          '\n');
    }
    return 0;
}
