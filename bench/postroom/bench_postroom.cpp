/*
 * Times one message delivered through a Postroom bus to 1, 10 and 1000 subscribers, beside a Qt
 * signal that reaches the same sinks. Every sink is attached to both paths with direct
 * connections, so each send runs all slots before it returns. After a warm-up, each path is timed
 * as the median of several rounds. The sinks' counts are then checked against the expected number
 * of deliveries before a table row is printed.
 */
#include "message.h"
#include "postroom.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class Sink : public QObject
{
    Q_OBJECT

public:
    // Sums the ids of delivered messages; the check in main expects each delivery to add exactly
    // one.
    qint64 count = 0;

public Q_SLOTS:
    void onMessage(const Message& msg) { count += msg.id(); }
};

class Source : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void message(const Message& msg);
};

// Sends per round are this divided by the subscriber count, so every round makes about the same
// number of deliveries: 1000 subscribers get 4000 sends.
constexpr qint64 kDeliveriesPerRound = 4000000;
constexpr int kRounds = 7;

// Median of several rounds, in nanoseconds per send.
template <typename Send> double nanosPerSend(qint64 sends, Send send)
{
    std::vector<qint64> rounds;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (qint64 i = 0; i < sends; ++i)
            send();
        rounds.push_back(timer.nsecsElapsed());
    }
    std::sort(rounds.begin(), rounds.end());
    // With 7 rounds, the sorted index 3 is the middle one.
    return double(rounds[rounds.size() / 2]) / double(sends);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("subscribers"), 11)
               .arg(QStringLiteral("bus msg/s"), 14)
               .arg(QStringLiteral("signal msg/s"), 14)
               .arg(QStringLiteral("bus ns/delivery"), 16)
               .arg(QStringLiteral("bus/signal time"), 16);

    const QString topic = QStringLiteral("bench");
    Message msg(topic, 1);
    msg.insert(1, QStringLiteral("payload"));
    msg.insert(2, 42);

    for (const int subscribers : { 1, 10, 1000 }) {
        Postroom bus;
        Source source;
        std::vector<std::unique_ptr<Sink>> sinks;
        for (int i = 0; i < subscribers; ++i) {
            sinks.push_back(std::make_unique<Sink>());
            Sink* sink = sinks.back().get();
            // The bus finds the slot by its signature string, so it must match the declared slot;
            // a direct connection keeps the delivery inside the timed loop.
            bus.subscribeMessageWithSlot(topic, sink, SLOT(onMessage(Message)), Qt::DirectConnection);
            QObject::connect(&source, &Source::message, sink, &Sink::onMessage, Qt::DirectConnection);
        }

        const qint64 sends = kDeliveriesPerRound / subscribers;
        // Warm caches and allocator before measuring.
        for (qint64 i = 0; i < sends / 10; ++i)
            bus.sendMessage(msg);

        const double busNs = nanosPerSend(sends, [&] { bus.sendMessage(msg); });
        const double signalNs = nanosPerSend(sends, [&] { Q_EMIT source.message(msg); });

        qint64 total = 0;
        for (const auto& sink : sinks)
            total += sink->count;
        // The warm-up bus sends plus kRounds rounds of each path; for 10 subscribers this is 10 ×
        // (40000 + 14 × 400000) = 56,400,000.
        const qint64 expected = qint64(subscribers) * (sends / 10 + 2 * kRounds * sends);
        if (total != expected) {
            out << "delivery count mismatch: " << total << " != " << expected << "\n";
            return 1;
        }

        // The rate is 1e9 over the nanoseconds per send; a last column above 1 means the bus is
        // slower than the signal.
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(subscribers, 11)
                   .arg(1e9 / busNs, 14, 'f', 0)
                   .arg(1e9 / signalNs, 14, 'f', 0)
                   .arg(busNs / subscribers, 16, 'f', 1)
                   .arg(busNs / signalNs, 16, 'f', 2);
        out.flush();
    }
    return 0;
}

#include "bench_postroom.moc"
