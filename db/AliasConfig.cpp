/*
 * Reads database aliases from an INI-style file. defaultPath takes WREN_ALIASES, or else a file
 * under XDG_CONFIG_HOME or ~/.config. readFile loads that file, and parse makes each [NAME]
 * section into an AliasDefinition whose Key=Value lines fill its parameters. Driver is kept apart,
 * in upper case. readFile then makes relative Path values absolute against the folder that holds
 * the file.
 */
#include "AliasConfig.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString AliasConfig::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("WREN_ALIASES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/wren-query/aliases.ini");
}

QList<AliasDefinition> AliasConfig::readFile(const QString &path)
{
    QFile file(path);
    // A missing file gives an empty list, not an error; a file that exists but can't be opened
    // throws DatabaseError.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("Can't read the alias file %1: %2").arg(path, file.errorString()));
    QList<AliasDefinition> aliases = parse(QString::fromUtf8(file.readAll()), path);
    const QDir folder = QFileInfo(path).absoluteDir();
    for (AliasDefinition &alias : aliases)
        for (auto it = alias.parameters.begin(); it != alias.parameters.end(); ++it)
            if (it.key().compare(QLatin1String("Path"), Qt::CaseInsensitive) == 0 &&
                !it.value().isEmpty() && QDir::isRelativePath(it.value()))
                it.value() = folder.filePath(it.value());
    return aliases;
}

QList<AliasDefinition> AliasConfig::parse(const QString &text, const QString &fileName)
{
    QList<AliasDefinition> aliases;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size check rejects "[]", but "[ ]" passes and trims to an empty name.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                throw DatabaseError(QStringLiteral("%1, line %2: bad section header \"%3\"")
                                        .arg(fileName)
                                        .arg(i + 1)
                                        .arg(line));
            AliasDefinition alias;
            alias.name = line.mid(1, line.size() - 2).trimmed();
            aliases.append(alias);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 rejects a line with no '=' or with nothing before it; a Key=Value line
        // before any section has no alias to belong to.
        if (equals <= 0 || aliases.isEmpty())
            throw DatabaseError(
                QStringLiteral("%1, line %2: expected [ALIAS] or Key=Value, found \"%3\"")
                    .arg(fileName)
                    .arg(i + 1)
                    .arg(line));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Driver is matched in any case and stored upper-cased; any other key goes into parameters
        // as written.
        if (key.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
            aliases.last().driver = value.toUpper();
        else
            aliases.last().parameters.insert(key, value);
    }
    return aliases;
}
