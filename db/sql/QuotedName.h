#pragma once

#include "SqlTarget.h"

#include <QString>

// A table, column or schema name quoted for the target engine, quotes inside doubled.
QString quotedName(SqlTarget target, const QString &name);
