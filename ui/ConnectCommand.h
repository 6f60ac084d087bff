#pragma once

#include "ErrorReporting.h"

#include <QObject>
#include <QWidget>

// Connects a signal to a handler without arguments that runs as a command: an
// exception it raises is shown by the error handler and never unwinds into Qt.
//
//     connectCommand(BBOK, &QPushButton::clicked, this, &TFormQuery::BBOKClick);
template <class Sender, class Signal, class Receiver>
void connectCommand(Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver, [receiver, handler] {
        runCommand([&] { (receiver->*handler)(); }, receiver);
    });
}
