/*
 * Wraps a name in double quotes for the Sqlite target and doubles any quote inside, so a"b becomes
 * "a""b".
 */
#include "QuotedName.h"

QString quotedName(SqlTarget target, const QString &name)
{
    switch (target) {
    case SqlTarget::Sqlite:
        break;
    }
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}
