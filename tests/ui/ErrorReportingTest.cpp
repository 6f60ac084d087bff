/*
 * Checks that runCommand and the application's event handling turn an exception into one error
 * message and let the program go on. A data-driven slot throws an Error, a standard exception and
 * an int through runCommand. Another slot throws from an event handler reached through a posted
 * event.
 */
#include "ui/ErrorReporting.h"

#include "PromptRecorder.h"
#include "WrenTestMain.h"
#include "core/Error.h"

#include <stdexcept>

// An exception that ends a command reaches the one handler, which shows its
// message and lets the program go on.
class ErrorReportingTest : public QObject {
    Q_OBJECT

    // Throws from its event handler, as a command run by an event would.
    class Thrower : public QObject {
    public:
        // Only the QEvent::User event the test posts throws; every other event goes to QObject as
        // usual.
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::User)
                throw Error(QStringLiteral("Can't open file a.wqf."));
            return QObject::event(event);
        }
    };

private slots:
    void runCommandShowsTheMessage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // kind chooses what the command throws: 0 an Error, 1 a std::length_error, 2 an int with
        // no message of its own.
        QTest::newRow("Error") << 0 << "This is not a valid Wren Query file.";
        QTest::newRow("std::exception") << 1 << "vector too long";
        QTest::newRow("anything else") << 2 << "An unknown error occurred";
    }

    void runCommandShowsTheMessage()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        PromptRecorder prompts;
        const bool finished = runCommand([kind] {
            if (kind == 0)
                throw Error(QStringLiteral("This is not a valid Wren Query file."));
            if (kind == 1)
                throw std::length_error("vector too long");
            throw 42;
        });
        QVERIFY(!finished);
        QCOMPARE(prompts.errors, QStringList{message});
        // A command that finishes returns true and adds no message.
        QVERIFY(runCommand([] {}));
        QCOMPARE(prompts.errors.size(), 1);
    }

    void exceptionFromAnEventHandlerDoesNotCrossTheEventLoop()
    {
        PromptRecorder prompts;
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // processEvents delivers the posted event; the application's event handling must catch the
        // throw rather than let it end the test.
        QCoreApplication::processEvents();
        QCOMPARE(prompts.errors, QStringList{QStringLiteral("Can't open file a.wqf.")});
    }
};

WREN_TEST_MAIN(ErrorReportingTest)
#include "ErrorReportingTest.moc"
