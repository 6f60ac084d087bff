#include "DelimitedRowWriter.h"
#include "JsonRowWriter.h"
#include "RunOutput.h"
#include "TextTableRowWriter.h"
#include "Verb.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"

#include <QIODevice>

namespace {

struct RunOptions {
    QString file;
    QString format = QStringLiteral("csv");
    qint64 limit = -1; // no limit
};

// Reads FILE.wqf [--format F] [--limit N]; false for a command line that does not fit.
bool parseOptions(const QStringList &arguments, RunOptions &options)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--format") && i + 1 < arguments.size()) {
            options.format = arguments[++i];
            if (options.format != QLatin1String("csv") && options.format != QLatin1String("tsv") &&
                options.format != QLatin1String("json") && options.format != QLatin1String("table"))
                throw Error(QStringLiteral("Unknown format %1: use csv, tsv, json or table")
                                .arg(options.format));
        } else if (argument == QLatin1String("--limit") && i + 1 < arguments.size()) {
            bool ok = false;
            options.limit = arguments[++i].toLongLong(&ok);
            if (!ok || options.limit < 0)
                throw Error(
                    QStringLiteral("--limit needs a number of rows, not %1").arg(arguments[i]));
        } else if (options.file.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.file = argument;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty();
}

std::unique_ptr<RowWriter> writerFor(const QString &format, RunOutput &output)
{
    if (format == QLatin1String("tsv"))
        return std::make_unique<DelimitedRowWriter>(output, DelimitedRowWriter::Style::Tsv);
    if (format == QLatin1String("json"))
        return std::make_unique<JsonRowWriter>(output);
    if (format == QLatin1String("table"))
        return std::make_unique<TextTableRowWriter>(output);
    return std::make_unique<DelimitedRowWriter>(output, DelimitedRowWriter::Style::Csv);
}

} // namespace

// wren-query run FILE.wqf [--format csv|tsv|json|table] [--limit N]: runs the
// query as the document window does (the SELECT that BuildSQL writes, on the
// default session) and streams its rows in reading order.
int verbRun(const QStringList &arguments, VerbStreams &streams)
{
    RunOptions options;
    if (!parseOptions(arguments, options))
        return kExitUsage;
    TWrenQuery query;
    query.LoadFromFile(options.file);
    // Forward only: a run through millions of rows keeps none of them.
    query.SetUniDirectional(true);
    DataSetOpenGuard open(query);

    RunOutput output(streams.out);
    const std::unique_ptr<RowWriter> writer = writerFor(options.format, output);
    QVector<ColumnInfo> columns;
    for (int i = 0; i < query.FieldCount(); ++i)
        columns.append({query.Fields(i)->FieldName(), query.Fields(i)->DataType()});
    writer->begin(columns);
    for (qint64 written = 0; !query.Eof() && written != options.limit; ++written) {
        writer->row(query.RowValues(query.RecNo() - 1));
        query.Next();
    }
    writer->end();
    output.flush();
    return 0;
}
