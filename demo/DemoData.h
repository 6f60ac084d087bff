#pragma once

#include "DemoTable.h"

// The demo tables of a bicycle-parts wholesaler, made from a fixed seed:
// customers, orders and employees (Paradox), items, parts and vendors (xBase)
// and regions (CSV). Among them: NULLs, a memo, names with apostrophes and
// letters beyond ASCII, orders of customers that do not exist and customers
// without orders, so that outer joins differ from inner ones.
namespace DemoData {

QVector<DemoTable> tables();

} // namespace DemoData
