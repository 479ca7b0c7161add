#pragma once

#include "message.h"
#include "postroom_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class PostroomPrivate;

// A topic-based publish/subscribe bus. Receivers subscribe one of their
// slots to a topic; every message sent on that topic reaches each of them
// through an ordinary signal-slot connection of the chosen type.
// Use a bus from the thread it lives in; receivers may live anywhere, with
// a queued connection.
class POSTROOM_EXPORT Postroom : public QObject
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(Postroom)

public:
    explicit Postroom(QObject* parent = nullptr);
    ~Postroom() override;

    // slot is given as SLOT(name(const Message &)) (or SIGNAL(...) to relay);
    // returns false for bad arguments, a slot the receiver lacks or cannot
    // take a Message, and a subscription that already exists.
    bool subscribeMessageWithSlot(const QString& topic, const QObject* receiver, const char* slot,
        Qt::ConnectionType type = Qt::AutoConnection);
    void unsubscribeMessageWithSlot(const QString& topic, const QObject* receiver, const char* slot);
    // True when at least one live subscriber was handed the message.
    bool sendMessage(const Message& msg);
};
