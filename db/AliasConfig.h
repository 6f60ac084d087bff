#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One named database: the section name is the alias, `Driver` the driver name,
// every other key belongs to the driver (Path=, and so on).
struct AliasDefinition {
    QString name;
    QString driver;
    QMap<QString, QString> parameters; // keys as written, minus Driver
};

// The alias file, an INI file with one section per alias:
//   [SALES]
//   Driver=STANDARD
//   Path=/srv/data/sales
// found through WREN_ALIASES, else $XDG_CONFIG_HOME/wren-query/aliases.ini.
class AliasConfig {
public:
    static QString defaultPath();

    // Reads the file; an absent file gives no aliases. A relative Path= is
    // taken from the file's folder. Raises DatabaseError naming the file and
    // line for text that is not INI.
    static QList<AliasDefinition> readFile(const QString &path);
    static QList<AliasDefinition> parse(const QString &text, const QString &fileName);
};
