/*
 * Entry point of the command line. main wraps stdin, stdout and stderr in QFile devices and hands
 * the arguments after the program name to run. run looks up the first argument in kVerbs, checks
 * the argument count against that entry's bounds and calls its function. An Error or
 * std::exception thrown by a verb goes to stderr and gives status 1. A usage status also prints
 * the usage text to stderr.
 */
#include "Verb.h"
#include "core/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iterator>

namespace {

struct VerbEntry {
    const char *name;
    const char *arguments; // as shown in the usage text
    const char *summary;
    // These bounds count only the arguments after the verb; run takes FILE.wqf plus up to two
    // option pairs, hence 1 to 5.
    int minArguments;
    int maxArguments;
    VerbFunction run;
};

const VerbEntry kVerbs[] = {
    {"sql", "FILE.wqf", "print the SELECT statement of a query definition", 1, 1, verbSql},
    {"show", "FILE.wqf", "print a query definition as JSON", 1, 1, verbShow},
    {"create", "FILE.wqf", "write a query definition read as JSON from standard input", 1, 1,
     verbCreate},
    {"aliases", "", "list the database aliases: name, a tab, driver name", 0, 0, verbAliases},
    {"run", "FILE.wqf [--format csv|tsv|json|table] [--limit N]",
     "run a query definition and print its rows", 1, 5, verbRun},
    {"tables", "ALIAS", "list the tables of an alias, one a line", 1, 1, verbTables},
    {"fields", "ALIAS TABLE", "list the fields of a table: name, a tab, type name", 2, 2,
     verbFields},
};

QByteArray usage()
{
    QByteArray text = "usage: wren-query VERB [ARGUMENTS]\n\nverbs:\n";
    for (const VerbEntry &verb : kVerbs) {
        const QByteArray synopsis = QByteArray(verb.name) + ' ' + verb.arguments;
        // Each synopsis is padded to 20 bytes; a longer one, such as run's, just pushes its
        // summary further right.
        text += "  " + synopsis.leftJustified(20) + "  " + verb.summary + '\n';
    }
    return text;
}

const VerbEntry *findVerb(const QString &name)
{
    for (const VerbEntry &verb : kVerbs)
        if (name == QLatin1String(verb.name))
            return &verb;
    return nullptr;
}

int run(const QStringList &commandLine, VerbStreams &streams, QIODevice &err)
{
    if (commandLine.size() == 1 &&
        (commandLine[0] == QLatin1String("--help") || commandLine[0] == QLatin1String("-h"))) {
        streams.out.write(usage());
        return 0;
    }
    const VerbEntry *verb = commandLine.isEmpty() ? nullptr : findVerb(commandLine[0]);
    const QStringList arguments = commandLine.mid(1);
    // Starting at kExitUsage means an unknown verb, an empty command line or a wrong count all
    // fall through to the usage text.
    int status = kExitUsage;
    if (verb && arguments.size() >= verb->minArguments && arguments.size() <= verb->maxArguments) {
        try {
            status = verb->run(arguments, streams);
        } catch (const Error &error) {
            err.write(error.message().toUtf8() + '\n');
            return 1;
        } catch (const std::exception &error) {
            err.write(QByteArray(error.what()) + '\n');
            return 1;
        }
    }
    // A verb may return kExitUsage itself, as verbRun does for options it can't parse, and then
    // the usage text is printed too.
    if (status == kExitUsage)
        err.write(usage());
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile in;
    QFile out;
    QFile err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    VerbStreams streams{in, out};
    return run(QCoreApplication::arguments().mid(1), streams, err);
}
