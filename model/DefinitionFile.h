#pragma once

#include <QString>

class QIODevice;
class TWrenQuery;

// Reads and writes the query definition file (.wqf); the layout is described at
// the top of DefinitionFile.cpp.
class DefinitionFile {
public:
    // The file's body on an open device. Raises StreamError "Stream write error".
    static void write(const TWrenQuery &query, QIODevice &stream);
    // Reads a body into the query's lists, which the caller has cleared.
    static void read(TWrenQuery &query, QIODevice &stream);

    // Writes a temporary file beside fileName and renames it over fileName once
    // complete, so a failed save leaves the old file as it was.
    static void save(const TWrenQuery &query, const QString &fileName);
    // Clears the query's definition and reads the file into it.
    static void load(TWrenQuery &query, const QString &fileName);
};
