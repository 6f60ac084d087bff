#pragma once

#include "db/FieldType.h"

#include <QVariant>

struct sqlite3_stmt;

// A column of SQLite's current row as a value by the conventions of
// db/TField.h. Text in a date, time or timestamp column reads as QDate, QTime
// or QDateTime when it is in the stored form; other text stays text rather
// than be lost. Integers of a boolean column read as bool.
QVariant columnValue(sqlite3_stmt *statement, int column, TFieldType type);
