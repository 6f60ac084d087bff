#pragma once

#include <QString>
#include <QtGlobal>

// A link as the host hands it in and reads it back: the five fields of a
// table-link record, texts of up to 255 bytes.
struct TWQLinkValue {
    quint8 LinkType = 0; // link operator code, lkEqual (0) to lkRightOuter (7)
    QString FromAlias;
    QString FromField;
    QString ToAlias;
    QString ToField;
};
