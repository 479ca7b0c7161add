#pragma once

#include "plannotestatus.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

// One plan as stored in the "plans" table; a plain value. A record whose id
// is 0 or less stands for "no such plan".
struct PlanNoteItem
{
    Q_GADGET
    Q_PROPERTY(qlonglong id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QDate scheduledTime MEMBER scheduledTime)
    Q_PROPERTY(PlanNote::PlanNoteStatus status MEMBER status)
    Q_PROPERTY(qlonglong progressPercent READ progress WRITE setProgress)
    Q_PROPERTY(bool isStarred MEMBER isStarred)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt)
public:
    qlonglong id = -1;
    QString name;
    // The day the plan belongs to.
    QDate scheduledTime;
    PlanNoteStatus status = PlanNote::NotStarted;
    int progressPercent = 0;
    // 0 for a plan without a category (NULL in the table).
    qlonglong categoryId = -1;
    bool isStarred = false;
    QDateTime createdAt;
    QDateTime updatedAt;

    bool isValid() const { return id > 0; }
    qlonglong progress() const { return progressPercent; }
    void setProgress(qlonglong value) { progressPercent = static_cast<int>(value); }
};
Q_DECLARE_METATYPE(PlanNoteItem)
