#pragma once

#include <QStringList>

class QIODevice;

// One verb of wren-query. A verb writes its result to out and returns the exit
// status; a failure is raised as an Error (message on stderr, status 1).
// To add a verb: one file defining its function, its declaration below, and
// one row in the table of cli/main.cpp.

// Standard input and output, as bytes: what a verb prints is exactly what it writes.
struct VerbStreams {
    QIODevice &in;
    QIODevice &out;
};

using VerbFunction = int (*)(const QStringList &arguments, VerbStreams &streams);

// Exit status for a command line that does not fit the verb; main prints the usage.
constexpr int kExitUsage = 2;

int verbSql(const QStringList &arguments, VerbStreams &streams);
int verbShow(const QStringList &arguments, VerbStreams &streams);
int verbCreate(const QStringList &arguments, VerbStreams &streams);
int verbAliases(const QStringList &arguments, VerbStreams &streams);
int verbRun(const QStringList &arguments, VerbStreams &streams);
int verbTables(const QStringList &arguments, VerbStreams &streams);
int verbFields(const QStringList &arguments, VerbStreams &streams);
