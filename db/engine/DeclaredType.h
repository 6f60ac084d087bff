#pragma once

#include "db/FieldType.h"

#include <QByteArray>

// Field types as SQLite column declarations. The local engine declares the
// columns of its virtual tables with declaredType(), and fieldTypeOfDeclared()
// reads those back exactly; it also types the columns of attached SQLite
// databases from whatever their CREATE TABLE says, by SQLite's own rules of
// thumb (INT, CHAR, BLOB, REAL, ...) refined for dates and money.
//
// Each declaration keeps the column's affinity sensible in comparisons: text
// kinds contain TEXT or CHAR, blobs BLOB, so that SQLite never turns a
// literal compared with them into a number.
namespace DeclaredType {

QByteArray declaredType(TFieldType type);
TFieldType fieldTypeOfDeclared(const char *declared);

} // namespace DeclaredType
