/*
 * Catches any exception that escapes event delivery and reports it, so the event loop keeps
 * running.
 */
#include "WrenApplication.h"

#include "ErrorReporting.h"

WrenApplication::WrenApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool WrenApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        // Returning false tells Qt the event went unhandled.
        return false;
    }
}
