/*
 * Opens a CSV file by reading it through once in readLayout, which sniffs the delimiter, names the
 * columns from the header record and guesses their types. The resulting CsvLayout is shared,
 * read-only, by the file and every cursor it makes.
 */
#include "CsvFile.h"

#include "CodePage.h"
#include "CsvCursor.h"
#include "CsvParser.h"
#include "CsvTypeGuess.h"

namespace {

CsvLayout readLayout(const QString &path)
{
    CsvLayout layout;
    layout.path = path;
    CsvParser parser(path);
    layout.delimiter = parser.sniffDelimiter();
    parser.setDelimiter(layout.delimiter);

    QVector<QByteArray> fields;
    int count = 0;
    if (!parser.readRecord(fields, count))
        throw damagedTableFile(path,
                               QStringLiteral("it is empty; its first line must name the columns"));
    // Header names use the default code page, so they decode the same way as text values in the
    // data.
    for (int i = 0; i < count; ++i)
        layout.columns.append(ColumnInfo{CodePage().decode(fields[i]).trimmed(), ftString});

    QVector<CsvTypeGuess> guesses(count);
    while (parser.readRecord(fields, count)) {
        // Only fields past the header's count are checked: with three names, a trailing empty
        // fourth field passes, while a fourth holding text stops the opening and reports that
        // record's line.
        for (int i = layout.columns.size(); i < count; ++i) {
            if (!fields[i].trimmed().isEmpty()) {
                throw damagedTableFile(path, QStringLiteral("the record on line %1 has %2 fields, "
                                                            "the header names %3")
                                                 .arg(parser.recordLine())
                                                 .arg(count)
                                                 .arg(layout.columns.size()));
            }
        }
        // A short record adds nothing for its missing columns, so those count as NULL.
        for (int i = 0; i < std::min<int>(count, guesses.size()); ++i)
            guesses[i].add(fields[i].constData(), fields[i].size());
        // Counts data records only, because the header was read above.
        ++layout.rowCount;
    }
    for (int i = 0; i < layout.columns.size(); ++i)
        layout.columns[i].type = guesses[i].type();
    return layout;
}

} // namespace

CsvFile::CsvFile(std::shared_ptr<const CsvLayout> layout)
    : TableFile(layout->path), m_layout(std::move(layout))
{
}

std::unique_ptr<CsvFile> CsvFile::open(const QString &path)
{
    CsvLayout layout = readLayout(path);
    makeNamesUnique(layout.columns);
    return std::unique_ptr<CsvFile>(
        new CsvFile(std::make_shared<const CsvLayout>(std::move(layout))));
}

std::unique_ptr<TableCursor> CsvFile::cursor() const
{
    return std::make_unique<CsvCursor>(m_layout);
}
