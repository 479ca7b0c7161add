#pragma once

#include "message.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <functional>

// A subscriber for the tests: records what reaches each slot and can run
// an action from inside its delivery.
class Receiver : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(Receiver* self, const Message& msg)>;

    explicit Receiver(QObject* parent = nullptr)
        : QObject(parent)
    { }

    // Connections watching this object's end (the bus makes at most one).
    int destroyedWatchers() const { return receivers(SIGNAL(destroyed(QObject*))); }

    QList<Message> received;
    QList<Message> others;
    int pings = 0;
    Action action;

Q_SIGNALS:
    void relayed(const Message& msg);
    void handled(const Message& msg, QThread* thread);

public Q_SLOTS:
    void onMessage(const Message& msg)
    {
        received.append(msg);
        Q_EMIT handled(msg, QThread::currentThread());
        // A copy: the action may delete this object and its members with it.
        const Action act = action;
        if (act)
            act(this, msg);
    }
    void onOther(const Message& msg) { others.append(msg); }
    void onPing() { ++pings; }
    void onNumber(int) { }
    void onTwo(const Message&, int) { }
};
