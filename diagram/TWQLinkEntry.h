#pragma once

#include "TQueryField.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

// One link of the diagram as the link control keeps it.
struct TWQLinkEntry {
    quint8 LinkType = 0;              // link operator code; only the link option dialog changes it
    QString FromAlias;                // caption of the window where the link starts
    QString FromField;                // field name in that window's list
    QString ToAlias;                  // caption of the window where the link ends
    QString ToField;                  // field name in that window's list
    QPointer<TQueryField> FromWindow; // null when no window has FromAlias as its caption
    QPointer<TQueryField> ToWindow;   // null when no window has ToAlias as its caption
    QList<QPoint> Route;              // corner points in content coordinates; empty when not routed
    bool Selected = false;            // at most one link of a control is selected
};

// The links of a control in creation order: the order of drawing, hit testing and GetLink.
using TWQLinkList = std::vector<std::unique_ptr<TWQLinkEntry>>;
