/*
 * Turns a caught exception into text for the user and shows it through Prompts::error, where every
 * command's error ends.
 */
#include "ErrorReporting.h"

#include "Prompts.h"
#include "core/Error.h"

#include <QApplication>
#include <new>

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred");
    }
}

void reportException(std::exception_ptr error, QWidget *parent)
{
    const QString message = exceptionMessage(error);
    // The box runs its own event loop; an error inside it must not recurse here.
    try {
        // With no parent the active window owns the box; the empty catch keeps any exception from
        // leaving the reporter.
        Prompts::error(parent ? parent : QApplication::activeWindow(), message);
    } catch (...) {
    }
}
