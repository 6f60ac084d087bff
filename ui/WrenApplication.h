#pragma once

#include <QApplication>

// The application object. Its notify is the last stop of an exception thrown
// by an event handler: the message is shown and the event loop goes on.
class WrenApplication : public QApplication {
    Q_OBJECT

public:
    WrenApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
