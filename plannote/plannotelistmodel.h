#pragma once

#include "listmodel.h"

#include <QDateTime>

class PlanNoteMananger;
struct PlanNoteItem;

// The plans of one category on one day (or one weekend) as rows for the QML
// plan-notes page; carries the page's edits to the manager and follows its
// notices.
class PlanNoteListModel : public ListModel
{
    Q_OBJECT
    // The day chosen; it moves on at midnight when it was today.
    Q_PROPERTY(QDateTime date READ date NOTIFY dateChanged)
    // The day shown, the chosen one or else today by the manager's clock:
    // what the page shows, so that page and list agree on "today".
    Q_PROPERTY(QDateTime shownDate READ shownDate NOTIFY shownDateChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // 257
        NameRole,
        ScheduledTimeRole,
        PlaystatusRole,
        ProgressPercentRole,
        CategoryRole,
        CreatedAtRole,
        UpdatedAtRole, // 264
    };
    Q_ENUM(Role)

    // manager: not owned; it outlives the model.
    explicit PlanNoteListModel(PlanNoteMananger* manager, QObject* parent = nullptr);

    // -1 until the first changeId: the plans without a category.
    qlonglong categoryId() const { return m_categoryId; }
    // Invalid means today.
    QDateTime date() const { return m_date; }
    QDateTime shownDate() const;

public slots:
    void changeId(qlonglong id);
    void changeDate(const QDateTime& date);
    void add(const QString& name, const QDateTime& scheduledTime, int status = 0, int progress = 0);
    void update(
        int row, qlonglong id, const QString& name, const QDateTime& scheduledTime, int status, int progress);
    void remove(int row, qlonglong id);
    void addUi(qlonglong id);
    void updateUi(qlonglong id);
    void removeUi(qlonglong id);

signals:
    void dateChanged();
    void shownDateChanged();

private:
    void onDayChanged(const QDate& previous, const QDate& today);
    void reload();
    bool isShown(const PlanNoteItem& plan) const;
    int rowOf(qlonglong id) const;
    static QVariantMap rowFor(const PlanNoteItem& plan);

    PlanNoteMananger* m_manager;
    qlonglong m_categoryId = -1;
    QDateTime m_date;
};
