// The application object as the program creates it: an exception that escapes a handler while
// the loop delivers an event, or from the idle handler, becomes an error box and the loop goes
// on. The test runs under a TApplication of its own, so that its notify() is the one in use.
#include "Dialogs.h"
#include "TApplication.h"
#include "TEvent.h"
#include "TMenuItem.h"
#include "seamguard.h"
#include "windowfixture.h"

#include <QEvent>
#include <QtTest>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {
const QEvent::Type ThrowingEvent = QEvent::Type(QEvent::User + 1);
}

// Handlers that throw, as a faulty event handler would, and one that counts its calls.
class Thrower : public QObject {
    Q_OBJECT
public:
    int laterCalls = 0;
    int boxesBeforeLater = -1;
    const QList<platform::MessageBoxRequest>* boxes = nullptr;

    TEvent inner;          // what `outer` fires before it goes on
    int outerFinished = 0; // times `outer` ran to its end

public slots:
    void failing(QObject*) { throw std::runtime_error("Port A is not installed"); }
    void outer(QObject*) {
        inner.fire(static_cast<QObject*>(this));
        ++outerFinished;
    }
    void throwStdException() { throw std::runtime_error("Not enough timers available"); }
    void throwInt() { throw 42; }
    void later() {
        ++laterCalls;
        boxesBeforeLater = boxes ? int(boxes->size()) : -1;
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() == ThrowingEvent)
            throw std::runtime_error("The event could not be handled");
        QObject::customEvent(event);
    }
};

class TestApplication : public QObject {
    Q_OBJECT

    QList<platform::MessageBoxRequest> m_boxes;
    std::function<void()> m_duringBox; // runs once, while the next box is open
    std::optional<fixture::SeamGuard> m_seams;

    void checkOneErrorBox(const QString& text) {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, text);
        QCOMPARE(m_boxes[0].caption, QString("Settings"));
        QCOMPARE(m_boxes[0].flags, unsigned(platform::MB_OK | platform::MB_ICONERROR));
    }

private slots:
    void initTestCase() { QVERIFY(qobject_cast<TApplication*>(QCoreApplication::instance())); }

    void init() {
        m_seams.emplace();
        m_boxes.clear();
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            m_boxes << request;
            if (m_duringBox)
                std::exchange(m_duringBox, {})();
            return int(platform::IDOK);
        });
    }

    void cleanup() { m_seams.reset(); }

    void exceptionsFromHandlersBecomeErrorBoxes_data() {
        QTest::addColumn<QByteArray>("slot"); // empty: a posted event whose handler throws
        QTest::addColumn<QString>("text");
        QTest::newRow("std::exception from a queued call")
            << QByteArray("throwStdException") << "Not enough timers available";
        QTest::newRow("int from a queued call") << QByteArray("throwInt") << "Unknown error";
        QTest::newRow("std::exception from a posted event")
            << QByteArray() << "The event could not be handled";
    }

    void exceptionsFromHandlersBecomeErrorBoxes() {
        QFETCH(QByteArray, slot);
        QFETCH(QString, text);
        Thrower thrower;
        thrower.boxes = &m_boxes;
        if (slot.isEmpty())
            QCoreApplication::postEvent(&thrower, new QEvent(ThrowingEvent));
        else
            QVERIFY(QMetaObject::invokeMethod(&thrower, slot.constData(), Qt::QueuedConnection));
        QVERIFY(QMetaObject::invokeMethod(&thrower, "later", Qt::QueuedConnection));
        QVERIFY(m_boxes.isEmpty());
        // The loop goes on: the call queued after the throwing one runs, after the box.
        QTRY_COMPARE(thrower.laterCalls, 1);
        QCOMPARE(thrower.boxesBeforeLater, 1);
        checkOneErrorBox(text);
    }

    // A menu item's handler is called straight from the test, outside the loop's notify():
    // only the handler boundary stands between the exception and the caller.
    void throwingMenuHandlerShowsItsBoxAndTheLoopGoesOn_data() {
        QTest::addColumn<QByteArray>("handler");
        QTest::addColumn<bool>("innerThrows");
        QTest::addColumn<bool>("throwsDuringBox");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("outerFinished");
        const QString port = "Port A is not installed";
        QTest::newRow("the handler throws")
            << QByteArray("failing") << false << false << QStringList{port} << 0;
        // The whole action stops at its first error, and the error is shown once.
        QTest::newRow("a handler it calls throws")
            << QByteArray("outer") << true << false << QStringList{port} << 0;
        QTest::newRow("a handler that does not throw")
            << QByteArray("outer") << false << false << QStringList{} << 1;
        // A handler run while the box is open is an outermost call of its own.
        QTest::newRow("another handler throws while the box is open")
            << QByteArray("failing") << false << true << QStringList{port, port} << 0;
    }

    void throwingMenuHandlerShowsItsBoxAndTheLoopGoesOn() {
        QFETCH(QByteArray, handler);
        QFETCH(bool, innerThrows);
        QFETCH(bool, throwsDuringBox);
        QFETCH(QStringList, texts);
        QFETCH(int, outerFinished);
        Thrower thrower;
        if (innerThrows)
            thrower.inner = TEvent(&thrower, "failing");
        TMenuItem item(nullptr);
        item.setOnClick(TEvent(&thrower, handler));
        TMenuItem other(nullptr);
        other.setOnClick(TEvent(&thrower, "failing"));
        if (throwsDuringBox)
            m_duringBox = [&other] { other.action()->trigger(); };

        item.action()->trigger();

        QStringList shown;
        for (const platform::MessageBoxRequest& box : m_boxes)
            shown << box.text;
        QCOMPARE(shown, texts);
        QCOMPARE(thrower.outerFinished, outerFinished);
        QVERIFY(QMetaObject::invokeMethod(&thrower, "later", Qt::QueuedConnection));
        QTRY_COMPARE(thrower.laterCalls, 1);
    }

    void exceptionsFromTheIdleHandlerBecomeErrorBoxes_data() {
        QTest::addColumn<bool>("throwsStdException");
        QTest::addColumn<QString>("text");
        QTest::newRow("std::exception") << true << "Not enough timers available";
        QTest::newRow("int") << false << "Unknown error";
    }

    void exceptionsFromTheIdleHandlerBecomeErrorBoxes() {
        QFETCH(bool, throwsStdException);
        QFETCH(QString, text);
        TApplication::setOnIdle([throwsStdException](QObject*, bool&) {
            TApplication::setOnIdle({});
            if (throwsStdException)
                throw std::runtime_error("Not enough timers available");
            throw 42;
        });
        Thrower thrower;
        QVERIFY(fixture::spinUntil([this] { return !m_boxes.isEmpty(); }));
        // The loop goes on after the box.
        QVERIFY(QMetaObject::invokeMethod(&thrower, "later", Qt::QueuedConnection));
        QTRY_COMPARE(thrower.laterCalls, 1);
        checkOneErrorBox(text);
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Settings"));
    TestApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
