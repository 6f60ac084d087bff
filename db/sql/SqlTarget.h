#pragma once

// The engine a rewritten statement is meant for. Quoting of names and the
// stored form of dates depend on it.
enum class SqlTarget {
    Sqlite, // the local engine: names in "...", dates as ISO 8601 text
};
