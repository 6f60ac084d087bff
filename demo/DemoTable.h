#pragma once

#include "db/FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>

// One column of a demo table. size: the width of a text or xBase number,
// or for a memo the bytes a Paradox record keeps; decimals for xBase numbers.
struct DemoColumn {
    QString name;
    TFieldType type = ftString;
    int size = 0;
    int decimals = 0;
};

// A demo table with its rows, and the kind of file it is kept in in the
// STANDARD folder. Every table but the CSV one is also in the SQLite database.
struct DemoTable {
    enum class Storage { Paradox, XBase, Csv };

    QString name;
    Storage storage = Storage::Paradox;
    QVector<DemoColumn> columns;
    QVector<QVector<QVariant>> rows;

    QString fileName() const
    {
        switch (storage) {
        case Storage::Paradox:
            return name + QStringLiteral(".db");
        case Storage::XBase:
            return name + QStringLiteral(".dbf");
        case Storage::Csv:
            break;
        }
        return name + QStringLiteral(".csv");
    }
};
