#pragma once

#include <QApplication>

// Shows the hourglass for the length of a scope and restores the previous
// cursor on every path, also when the work throws. Guards nest.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
