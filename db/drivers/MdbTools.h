#pragma once

// mdbtools' header opens an extern "C" block around glib's unless glib comes first.
#include <glib.h>
#include <mdbtools.h>
