/*
 * Load test: ten thousand Counter objects subscribe to one topic with direct connections. One
 * message must reach each of them exactly once with its id, and destroying all the counters must
 * empty the bus's receiver and topic entries.
 */
#include "buspeek.h"
#include "message.h"
#include "postroom.h"

#include <QtTest/QtTest>

#include <memory>
#include <vector>

namespace {

// Minimal receiver that counts deliveries and remembers the id of the last message it got.
class Counter : public QObject
{
    Q_OBJECT

public:
    int count = 0;
    int lastId = -1;

public Q_SLOTS:
    void onMessage(const Message& msg)
    {
        ++count;
        lastId = msg.id();
    }
};

} // namespace

class TestLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manySubscribersOneTopic();
};

void TestLoad::manySubscribersOneTopic()
{
    constexpr int kSubscribers = 10000;
    const QString topic = QStringLiteral("crowd");
    Postroom bus;
    std::vector<std::unique_ptr<Counter>> counters;
    counters.reserve(kSubscribers);
    for (int i = 0; i < kSubscribers; ++i) {
        counters.push_back(std::make_unique<Counter>());
        QVERIFY(bus.subscribeMessageWithSlot(
            topic, counters.back().get(), SLOT(onMessage(Message)), Qt::DirectConnection));
    }
    QCOMPARE(topicEntries(&bus), kSubscribers);

    QVERIFY(bus.sendMessage(Message(topic, 77)));
    for (const auto& counter : counters) {
        QCOMPARE(counter->count, 1);
        QCOMPARE(counter->lastId, 77);
    }

    // Destroying the counters is the only unsubscription here; the bus must notice each
    // destruction.
    counters.clear();
    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
}

QTEST_GUILESS_MAIN(TestLoad)
#include "tst_load.moc"
