#pragma once

#include "postroom_export.h"

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

// A message on the bus: a routing topic, a free id and a payload of
// integer-keyed values. The payload is the map itself.
class POSTROOM_EXPORT Message : public QMap<int, QVariant>
{
public:
    Message();
    explicit Message(const QString& topic, int id = -1);
    Message(const Message& other);
    Message(Message&& other) noexcept;
    Message& operator=(const Message& other);
    Message& operator=(Message&& other) noexcept;
    ~Message();

    QString topic() const;
    int id() const;

private:
    QString m_topic;
    int m_id = -1;
};

Q_DECLARE_METATYPE(Message)
