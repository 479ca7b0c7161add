#pragma once

#include "message.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

// One subscription: relays what the bus hands it to the receiver's slot
// through an ordinary connection. Owned by the bus, never by the receiver,
// so that only the bus decides when it goes away.
class MessageSubscriber : public QObject
{
    Q_OBJECT

public:
    MessageSubscriber(const QString& topic, const QString& slot, const QObject* receiver);
    ~MessageSubscriber() override;

    QString topic() const;
    QString slot() const;
    // Null once the receiver is destroyed.
    const QObject* receiver() const;

Q_SIGNALS:
    void messageReady(const Message& msg);

public Q_SLOTS:
    void messageReceived(const Message& msg);

private:
    const QString m_topic;
    const QString m_slot;
    const QPointer<const QObject> m_receiver;
};
