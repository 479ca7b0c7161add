#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One plan category as stored in the "categories" table; a plain value.
struct PlanNoteCategory
{
    Q_GADGET
    Q_PROPERTY(qlonglong id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
public:
    qlonglong id = -1;
    QString name;
    QDateTime createdAt;
};
Q_DECLARE_METATYPE(PlanNoteCategory)
