#pragma once

#include <exception>
#include <utility>

class QString;
class QWidget;

// The program's one error handler: an exception that ends a command is shown
// to the user (Prompts::error) and the program goes on. Command slots run
// their work through runCommand, because an exception must not unwind through
// Qt's signal and event code; WrenApplication::notify catches whatever still
// escapes an event handler.

// The text the user reads for an exception: an Error's message, else what().
QString exceptionMessage(std::exception_ptr error);
void reportException(std::exception_ptr error, QWidget *parent = nullptr);

// Runs a command; an exception is reported, not passed on. True when the
// command finished without one.
template <typename Command> bool runCommand(Command &&command, QWidget *parent = nullptr)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (...) {
        reportException(std::current_exception(), parent);
        return false;
    }
}
