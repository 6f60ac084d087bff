#pragma once

#include <functional>

class QObject;

// Events of the diagram carry their sender first; an empty function means no handler.
using TNotifyEvent = std::function<void(QObject *Sender)>;
using TSelectLinkEvent = std::function<void(QObject *Sender, bool bSelect)>;
