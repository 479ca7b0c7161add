#pragma once

#include "messagesubscriber.h"
#include "postroom.h"

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QWeakPointer>
#include <QtCore/private/qobject_p.h>

class PostroomPrivate : public QObjectPrivate
{
    Q_DECLARE_PUBLIC(Postroom)

public:
    using SubscriberRef = QSharedPointer<MessageSubscriber>;
    using SubscriberWeakRef = QWeakPointer<MessageSubscriber>;

    bool subscribe(const QString& topic, const QObject* receiver, const char* slot, Qt::ConnectionType type);
    void unsubscribe(const QString& topic, const QObject* receiver, const char* slot);
    bool send(const Message& msg);
    // Drops the subscriptions of a destroyed object that lived at this address.
    void forgetDestroyedReceiver(const QObject* receiver);
    void releaseAll();

    // The owning references.
    QMultiHash<const QObject*, SubscriberRef> subscribersByReceiver;
    // Routing; entries whose subscriber is gone are purged as they are met.
    QMultiHash<QString, SubscriberWeakRef> subscribersByTopic;

private:
    void purgeTopic(const QString& topic, const QList<SubscriberRef>& removed);
    void watchReceiver(const QObject* receiver);
    void unwatchReceiver(const QObject* receiver);
};
