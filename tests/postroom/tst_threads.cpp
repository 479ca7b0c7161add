/*
 * Tests delivery from a bus in the test's thread to receivers that live in a worker thread, and
 * teardown of either side across threads. Before each test, init starts a fresh worker and moves
 * an anchor object into it; cleanup deletes the anchor inside the worker, then stops and deletes
 * the thread. Receivers report what they handled through their handled signal to a Collector in
 * the test's thread. runIn runs code synchronously in the worker by way of the anchor, and that is
 * how receivers get deleted in their own thread.
 */
#include "buspeek.h"
#include "message.h"
#include "postroom.h"
#include "receiver.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <functional>

namespace {

const QString kTopic = QStringLiteral("news");

// Collects, on the test's thread, what a receiver handled on its own.
class Collector : public QObject
{
    Q_OBJECT

public:
    // Parallel lists: entry i of threads is the thread that was reported along with message i.
    QList<Message> messages;
    QList<QThread*> threads;

public Q_SLOTS:
    void record(const Message& msg, QThread* thread)
    {
        messages.append(msg);
        threads.append(thread);
    }
};

// Runs code in the receiver's thread and waits until it is done.
void runIn(QObject* context, const std::function<void()>& code)
{
    // The semaphore blocks the caller until the queued lambda has run. context must live in
    // another thread with a running event loop, because a queued call to the caller's own thread
    // could never run while acquire blocks.
    QSemaphore done;
    QMetaObject::invokeMethod(
        context,
        [&] {
            code();
            done.release();
        },
        Qt::QueuedConnection);
    done.acquire();
}

} // namespace

// A bus in the test's thread, receivers in a worker thread.
class TestThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deliveryToAnotherThread_data();
    void deliveryToAnotherThread();
    void receiverDestroyedInItsThread();
    void busDestroyedWhileReceiverRuns();

private:
    QThread* m_worker = nullptr;
    QObject* m_anchor = nullptr;
};

void TestThreads::init()
{
    m_worker = new QThread(this);
    m_worker->start();
    m_anchor = new QObject;
    // The anchor gives runIn an object with the worker's thread affinity, independent of any
    // receiver.
    m_anchor->moveToThread(m_worker);
}

void TestThreads::cleanup()
{
    // The anchor is deleted from within its own thread; the lambda reads m_anchor when it runs in
    // the worker.
    runIn(m_anchor, [this] { delete m_anchor; });
    // quit and then wait let the worker's event loop finish before the QThread object is deleted.
    m_worker->quit();
    m_worker->wait();
    delete m_worker;
}

void TestThreads::deliveryToAnotherThread_data()
{
    QTest::addColumn<Qt::ConnectionType>("type");

    QTest::newRow("queued") << Qt::QueuedConnection;
    // AutoConnection chooses at emit time; the receiver lives in another thread, so it behaves as
    // queued.
    QTest::newRow("auto") << Qt::AutoConnection;
}

void TestThreads::deliveryToAnotherThread()
{
    QFETCH(Qt::ConnectionType, type);

    Postroom bus;
    Collector collector;
    auto* receiver = new Receiver;
    // Moved before subscribing; from here on it is touched only in the worker, which is why it is
    // deleted through runIn.
    receiver->moveToThread(m_worker);
    // The receiver and the collector are in different threads, so record runs in the test's thread
    // whenever its event loop spins, as QTRY_COMPARE makes it do.
    connect(receiver, &Receiver::handled, &collector, &Collector::record);
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, receiver, SLOT(onMessage(Message)), type));

    QList<Message> sent;
    for (int id = 0; id < 100; ++id) {
        Message msg(kTopic, id);
        msg.insert(1, QStringLiteral("text %1").arg(id));
        // The payload mixes kinds (text, a 64-byte array, a variant list), so each kind must
        // survive the copy that a queued call makes of its argument.
        msg.insert(2, QByteArray(64, char('a' + id % 26)));
        msg.insert(3, QVariantList { id, double(id) / 4, QStringLiteral("list") });
        sent.append(msg);
        QVERIFY(bus.sendMessage(msg));
    }

    QTRY_COMPARE(collector.messages.size(), sent.size());
    // Checks payloads and their order; Message equality ignores topic and id.
    QCOMPARE(collector.messages, sent);
    for (QThread* thread : qAsConst(collector.threads))
        QCOMPARE(thread, m_worker);

    runIn(m_anchor, [receiver] { delete receiver; });
    // The bus learns of the deletion through its own event loop, so the count is polled.
    QTRY_COMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
}

void TestThreads::receiverDestroyedInItsThread()
{
    Postroom bus;
    auto* receiver = new Receiver;
    receiver->moveToThread(m_worker);
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, receiver, SLOT(onMessage(Message)), Qt::QueuedConnection));

    // The bus hears of the end through its own event loop, which has not
    // run yet: even so nothing is handed over any more.
    runIn(m_anchor, [receiver] { delete receiver; });
    QVERIFY(!bus.sendMessage(Message(kTopic)));

    QTRY_COMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
}

// The bus is deleted while a queued delivery is still pending for the receiver. The message
// already posted must still arrive, and the receiver must then show no destroyedWatchers left by
// the gone bus; that value is read in the worker, where the receiver lives.
void TestThreads::busDestroyedWhileReceiverRuns()
{
    auto* bus = new Postroom;
    Collector collector;
    auto* receiver = new Receiver;
    receiver->moveToThread(m_worker);
    connect(receiver, &Receiver::handled, &collector, &Collector::record);
    QVERIFY(bus->subscribeMessageWithSlot(kTopic, receiver, SLOT(onMessage(Message)), Qt::QueuedConnection));
    QVERIFY(bus->sendMessage(Message(kTopic, 5)));
    delete bus;

    // What was sent before the bus went still arrives.
    QTRY_COMPARE(collector.messages.size(), 1);
    QCOMPARE(collector.messages.first().id(), 5);
    // Starts at -1 so that a lambda that never ran fails the comparison.
    int watchers = -1;
    runIn(m_anchor, [receiver, &watchers] {
        watchers = receiver->destroyedWatchers();
        delete receiver;
    });
    QCOMPARE(watchers, 0);
}

QTEST_GUILESS_MAIN(TestThreads)
#include "tst_threads.moc"
