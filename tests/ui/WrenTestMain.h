#pragma once

#include "ui/WrenApplication.h"

#include <QTest>

// QTEST_MAIN with the program's own application object, so that tests run
// under the same error handler as the program.
#define WREN_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        WrenApplication app(argc, argv);                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
