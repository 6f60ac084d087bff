// Measures `wren-query run --format csv` against the sqlite3 shell writing CSV
// of the same SELECT on the same data, and prints the ratios.
//
//   bench_db_run [--rows N] [--runs R] [--dir FOLDER]
//
// It generates one table of N rows (1,000,000 by default) twice: in an SQLite
// file (alias BENCHSQL, driver SQLITE) and as an xBase file (alias BENCHDBF,
// driver STANDARD). Each case runs R times (3 by default); the best time
// counts, the two programs taking turns. Wall-clock time is what a user
// waits; CPU time (user + system of the child) is steadier on a busy machine.
// Targets: 1.3 for the SQLite alias, 2 for the .dbf file.

#include "core/Error.h"
#include "db/files/DbfWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Best times over all runs of one command; both start at 1e300 so the first measured run always
// replaces them through std::min.
struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
};

// RUSAGE_CHILDREN adds up the user and system time of every child already waited for, so the total
// only grows and callers take the difference before and after a run; for example 1 s + 0 s and
// 250000 + 500000 µs give 1.75.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Command {
    QString program;
    QStringList arguments;
};

// Runs a program once with its output thrown away; keeps the better times.
void measure(const Command &command, const QProcessEnvironment &environment, Timing &best)
{
    // A fresh process for each run, so no state is carried over from the previous one.
    QProcess process;
    process.setProcessEnvironment(environment);
    // Output goes to the null device, so the parent reads none of it and the time covers only
    // producing it.
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(command.program, command.arguments);
    // Waits without a timeout; a crash or a non-zero exit stops the whole benchmark with the
    // child's error text.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(
            QStringLiteral("%1 failed: %2")
                .arg(command.program, QString::fromLocal8Bit(process.readAllStandardError())));
    best.wall = std::min(best.wall, double(timer.nsecsElapsed()) / 1e9);
    // Read only after waitForFinished has reaped the child, so its CPU time is already counted in
    // RUSAGE_CHILDREN.
    best.cpu = std::min(best.cpu, childCpuSeconds() - cpuBefore);
}

// Gives 17 distinct values, so the GROUP BY case yields 17 groups; i = 35 gives "Region 1".
QString region(int i)
{
    return QStringLiteral("Region %1").arg(i % 17);
}

// Gives 1013 distinct products, wrapping every 1013 rows.
QString product(int i)
{
    return QStringLiteral("Product number %1").arg(i % 1013);
}

// Dates cycle over 8000 days from 2000-01-01; i = 8001 wraps to 2000-01-02.
QDate sold(int i)
{
    return QDate(2000, 1, 1).addDays(i % 8000);
}

// Fills the sales table with the same values, row by row, that generateDbf writes, so both
// programs read identical data.
void generateSqlite(const QString &path, int rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw Error(QStringLiteral("Can't create %1").arg(path));
    // The journal is off, writes are not synced, and all inserts run in one transaction that stays
    // open until the COMMIT below, which keeps generation fast.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"
                 "CREATE TABLE sales (ID INTEGER, REGION VARCHAR(20), PRODUCT VARCHAR(30),"
                 " QTY INTEGER, PRICE FLOAT, SOLD DATE)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sales VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert,
                       nullptr);
    for (int i = 1; i <= rows; ++i) {
        // These byte arrays live until the next loop turn; SQLITE_TRANSIENT makes SQLite copy them
        // at bind time anyway.
        const QByteArray regionText = region(i).toUtf8();
        const QByteArray productText = product(i).toUtf8();
        const QByteArray soldText = sold(i).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, regionText.constData(), int(regionText.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, productText.constData(), int(productText.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, i % 50);
        // Prices run from 0.00 to 99.99; i = 12345 gives 2345 / 100 = 23.45.
        sqlite3_bind_double(insert, 5, (i % 10000) / 100.0);
        sqlite3_bind_text(insert, 6, soldText.constData(), int(soldText.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // The reset lets the same prepared statement run again; the next turn rebinds all six
        // parameters.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void generateDbf(const QString &path, int rows)
{
    // The same six columns as the SQLite table: ID as a number 9 wide, PRICE with 2 decimals, SOLD
    // as a date.
    DbfWriter writer(path, {{"ID", 'N', 9},
                            {"REGION", 'C', 20},
                            {"PRODUCT", 'C', 30},
                            {"QTY", 'N', 4},
                            {"PRICE", 'N', 10, 2},
                            {"SOLD", 'D'}});
    for (int i = 1; i <= rows; ++i)
        writer.append({i, region(i), product(i), i % 50, (i % 10000) / 100.0, sold(i)});
    writer.finish();
}

struct Case {
    const char *name;
    // ALIAS and TABLE are placeholder values that createDefinition replaces per alias.
    const char *builderJson; // the definition; TABLE and ALIAS filled in per alias
    const char *shellSql;    // the same SELECT for the sqlite3 shell
};

// A full scan measures plain row throughput; GROUP BY measures aggregation, sorting and grouping
// over the 17 regions.
const Case kCases[] = {
    {"full scan",
     R"json({"Duplicate": false, "WQTables": [{"Alias": "S", "DatabaseName": "ALIAS", "TableName": "TABLE"}],
         "WQTableLinks": [], "WQCriterias": [], "WQGroups": [], "WQSorts": [],
         "WQFields": [{"ColumnName": "ID", "Expression": "S.'ID'"},
                      {"ColumnName": "REGION", "Expression": "S.'REGION'"},
                      {"ColumnName": "PRODUCT", "Expression": "S.'PRODUCT'"},
                      {"ColumnName": "QTY", "Expression": "S.'QTY'"},
                      {"ColumnName": "PRICE", "Expression": "S.'PRICE'"},
                      {"ColumnName": "SOLD", "Expression": "S.'SOLD'"}]})json",
     "SELECT S.ID AS ID, S.REGION AS REGION, S.PRODUCT AS PRODUCT, S.QTY AS QTY, S.PRICE AS "
     "PRICE, S.SOLD AS SOLD FROM sales S"},
    {"GROUP BY",
     R"json({"Duplicate": false, "WQTables": [{"Alias": "S", "DatabaseName": "ALIAS", "TableName": "TABLE"}],
         "WQTableLinks": [], "WQCriterias": [],
         "WQGroups": [{"Column": "REGION"}], "WQSorts": [{"Column": "REGION", "Direction": 0}],
         "WQFields": [{"ColumnName": "REGION", "Expression": "S.'REGION'"},
                      {"ColumnName": "COUNTID", "Expression": "COUNT (S.'ID')"},
                      {"ColumnName": "SUMQTY", "Expression": "SUM (S.'QTY')"},
                      {"ColumnName": "AVGPRICE", "Expression": "AVG (S.'PRICE')"}]})json",
     "SELECT S.REGION AS REGION, COUNT (S.ID) AS COUNTID, SUM (S.QTY) AS SUMQTY, AVG (S.PRICE) "
     "AS AVGPRICE FROM sales S GROUP BY S.REGION ORDER BY S.REGION ASC"},
};

void createDefinition(const QString &path, QString json, const QString &alias, const QString &table,
                      const QProcessEnvironment &environment)
{
    // Only the quoted values "ALIAS" and "TABLE" are replaced, so keys such as "TableName" stay
    // intact; "TableName": "TABLE" becomes "TableName": "sales.dbf" for the xBase alias.
    json.replace(QLatin1String("\"ALIAS\""), '"' + alias + '"');
    json.replace(QLatin1String("\"TABLE\""), '"' + table + '"');
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WREN_QUERY_BINARY), {QStringLiteral("create"), path});
    // The definition is written to the child's standard input, and closing the write channel marks
    // its end so create can finish reading.
    process.write(json.toUtf8());
    process.closeWriteChannel();
    // Any failure or non-zero exit stops the benchmark with the child's error text.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw Error(QStringLiteral("wren-query create failed: %1")
                        .arg(QString::fromLocal8Bit(process.readAllStandardError())));
}

int run(const QStringList &arguments)
{
    int rows = 1000000;
    int runs = 3;
    QString folder;
    // Options are read in flag and value pairs; an unknown flag is skipped with its value, and a
    // trailing flag without a value is ignored.
    for (int i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--rows"))
            rows = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--runs"))
            runs = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--dir"))
            folder = arguments[i + 1];
    }
    // Created even when --dir is given; its folder is removed when run returns, so generated data
    // persists only in a folder given with --dir.
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    QDir(folder).mkpath(QStringLiteral("dbf"));
    const QString sqlitePath = QDir(folder).filePath(QStringLiteral("bench.sqlite"));
    const QString dbfPath = QDir(folder).filePath(QStringLiteral("dbf/sales.dbf"));
    const QString aliasPath = QDir(folder).filePath(QStringLiteral("aliases.ini"));
    // Data in an existing --dir is reused as is, so --rows has no effect until one of the two
    // files is removed.
    if (!QFile::exists(sqlitePath) || !QFile::exists(dbfPath)) {
        std::printf("Generating %d rows in %s ...\n", rows, qPrintable(folder));
        // Removed first so CREATE TABLE meets an empty file rather than a table from an earlier
        // run.
        QFile::remove(sqlitePath);
        generateSqlite(sqlitePath, rows);
        generateDbf(dbfPath, rows);
    }
    QFile aliases(aliasPath);
    if (!aliases.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Can't write %1").arg(aliasPath));
    // The STANDARD alias points at the folder holding the .dbf file, and its table is named by the
    // file name; the SQLite alias points at the database file itself.
    aliases.write(
        QStringLiteral(
            "[BENCHSQL]\nDriver=SQLITE\nPath=%1\n\n[BENCHDBF]\nDriver=STANDARD\nPath=%2\n")
            .arg(sqlitePath, QDir(folder).filePath(QStringLiteral("dbf")))
            .toUtf8());
    aliases.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both programs get this environment; the variable points wren-query at the alias file just
    // written.
    environment.insert(QStringLiteral("WREN_ALIASES"), aliasPath);

    std::printf("%-10s %-16s %9s %9s %7s %9s %9s %7s %7s\n", "query", "table", "wren s",
                "sqlite3 s", "ratio", "wren cpu", "sql cpu", "ratio", "target");
    const struct {
        const char *label;
        QString alias;
        QString table;
        double target;
    } targets[] = {{"SQLite alias", QStringLiteral("BENCHSQL"), QStringLiteral("sales"), 1.3},
                   {".dbf file", QStringLiteral("BENCHDBF"), QStringLiteral("sales.dbf"), 2.0}};
    for (const Case &benchCase : kCases) {
        // -csv and -header make the shell write a header row too, as wren-query does.
        const Command reference{QStringLiteral("sqlite3"),
                                {QStringLiteral("-csv"), QStringLiteral("-header"), sqlitePath,
                                 QString::fromUtf8(benchCase.shellSql)}};
        for (const auto &target : targets) {
            // One definition file per alias, rewritten for each case before it is timed.
            const QString definition = QDir(folder).filePath(target.alias + QLatin1String(".wqf"));
            createDefinition(definition, QString::fromUtf8(benchCase.builderJson), target.alias,
                             target.table, environment);
            const Command command{QStringLiteral(WREN_QUERY_BINARY),
                                  {QStringLiteral("run"), definition, QStringLiteral("--format"),
                                   QStringLiteral("csv")}};
            // Taking turns, so that both meet the same load of the machine.
            Timing timing;
            Timing referenceTiming;
            // Each turn runs the shell first, then wren-query, and each keeps its own best time.
            for (int run = 0; run < runs; ++run) {
                measure(reference, environment, referenceTiming);
                measure(command, environment, timing);
            }
            // A ratio above 1 means wren-query was slower; for example 1.30 s against 1.00 s gives
            // 1.30, which meets the SQLite target of 1.3.
            std::printf("%-10s %-16s %9.3f %9.3f %7.2f %9.3f %9.3f %7.2f %7.1f\n", benchCase.name,
                        target.label, timing.wall, referenceTiming.wall,
                        timing.wall / referenceTiming.wall, timing.cpu, referenceTiming.cpu,
                        timing.cpu / referenceTiming.cpu, target.target);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        // mid(1) drops the program name, so run sees only options.
        return run(QCoreApplication::arguments().mid(1));
    } catch (const Error &error) {
        // An Error ends the benchmark with exit code 1 and its message on standard error.
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
