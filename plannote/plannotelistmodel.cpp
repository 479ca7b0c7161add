/*
 * Keeps the QML plan list in step with the manager. reload rebuilds every row from a query for the
 * current category and day, and the manager's add, update and delete signals patch single rows.
 * The page's slots send edits to the manager rather than touching rows, so rows change only when
 * the manager announces a write. A day rollover or a change to the weekend setting triggers a
 * reload.
 */
#include "plannotelistmodel.h"

#include "plannotecommon.h"
#include "plannoteitem.h"
#include "plannotelog.h"
#include "plannotemananger.h"

namespace {
const QString kId = QStringLiteral("id");
const QString kCategory = QStringLiteral("category");
} // namespace

PlanNoteListModel::PlanNoteListModel(PlanNoteMananger* manager, QObject* parent)
    : ListModel(parent)
    , m_manager(manager)
{
    // The QML page refers to roles by these numbers, so inserting or reordering enum values breaks
    // it; the assertion catches a shifted last role.
    static_assert(UpdatedAtRole == Qt::UserRole + 8, "role numbers are part of the QML interface");
    setRoleNames({
        { IdRole, "id" },
        { NameRole, "name" },
        { ScheduledTimeRole, "scheduledTime" },
        { PlaystatusRole, "playstatus" },
        { ProgressPercentRole, "progressPercent" },
        { CategoryRole, "category" },
        { CreatedAtRole, "createdAt" },
        { UpdatedAtRole, "updatedAt" },
    });
    // With direct connections the rows are patched inside the manager's write call, before
    // addPlan, updatePlan or deletePlan return to the slot that started them.
    connect(m_manager, &PlanNoteMananger::planAddedChanged, this, &PlanNoteListModel::addUi,
        Qt::DirectConnection);
    connect(m_manager, &PlanNoteMananger::planUpdatedChanged, this, &PlanNoteListModel::updateUi,
        Qt::DirectConnection);
    connect(m_manager, &PlanNoteMananger::planDeletedChagned, this, &PlanNoteListModel::removeUi,
        Qt::DirectConnection);
    connect(m_manager, &PlanNoteMananger::dayChanged, this, &PlanNoteListModel::onDayChanged);
    // The days a chosen date stands for depend on the weekend setting.
    if (PlanNoteCommon* settings = m_manager->settings()) {
        // Without a chosen date only today is read, and the weekend setting does not affect that
        // read, so no reload is needed then.
        connect(settings, &PlanNoteCommon::weekendPlanEnabledChanged, this, [this] {
            if (m_date.isValid())
                reload();
        });
    }
}

QVariantMap PlanNoteListModel::rowFor(const PlanNoteItem& plan)
{
    return {
        { kId, plan.id },
        { QStringLiteral("name"), plan.name },
        { QStringLiteral("scheduledTime"), plan.scheduledTime },
        { QStringLiteral("playstatus"), static_cast<int>(plan.status) },
        { QStringLiteral("progressPercent"), plan.progressPercent },
        { kCategory, plan.categoryId },
        { QStringLiteral("createdAt"), plan.createdAt },
        { QStringLiteral("updatedAt"), plan.updatedAt },
    };
}

int PlanNoteListModel::rowOf(qlonglong id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rows().at(row).value(kId).toLongLong() == id)
            return row;
    }
    return -1;
}

// Must agree with the queries reload uses. A category of 0 or less means the plans without one,
// which readPlans reports as 0. With a chosen date, a weekend day counts for its whole
// Friday-to-Sunday set.
bool PlanNoteListModel::isShown(const PlanNoteItem& plan) const
{
    const bool sameCategory = m_categoryId > 0 ? plan.categoryId == m_categoryId : plan.categoryId <= 0;
    if (!sameCategory)
        return false;
    if (!m_date.isValid())
        return plan.scheduledTime == m_manager->today();
    const bool weekend = m_manager->settings() && m_manager->settings()->weekendPlanEnabled();
    return PlanNoteMananger::daysShown(weekend, m_date.date()).contains(plan.scheduledTime);
}

void PlanNoteListModel::reload()
{
    const QList<PlanNoteItem> plans = m_date.isValid()
        ? m_manager->getPlansByCategory(m_categoryId, m_date.date())
        : m_manager->getTodayPlans(m_categoryId);
    QVariantList newRows;
    newRows.reserve(plans.size());
    for (const PlanNoteItem& plan : plans)
        newRows.append(rowFor(plan));
    clearItems();
    addItems(newRows);
}

void PlanNoteListModel::changeId(qlonglong id)
{
    if (id == m_categoryId)
        return;
    m_categoryId = id;
    reload();
}

QDateTime PlanNoteListModel::shownDate() const
{
    return m_date.isValid() ? m_date : QDateTime(m_manager->today(), QTime(0, 0));
}

// shownDate is compared before and after the change. So picking today at midnight while today is
// shown changes date but announces no new shownDate.
void PlanNoteListModel::changeDate(const QDateTime& date)
{
    if (date == m_date)
        return;
    const QDateTime shown = shownDate();
    m_date = date;
    emit dateChanged();
    if (shownDate() != shown)
        emit shownDateChanged();
    reload();
}

// Only a chosen date equal to the day just ended moves to the new day, keeping its time; any other
// chosen day stays as it is.
void PlanNoteListModel::onDayChanged(const QDate& previous, const QDate& today)
{
    // "Today" moves on; a day the user picked stays.
    if (!m_date.isValid()) {
        emit shownDateChanged();
        reload();
    } else if (m_date.date() == previous) {
        m_date = QDateTime(today, m_date.time());
        emit dateChanged();
        emit shownDateChanged();
        reload();
    }
}

// The plan joins the category currently shown. Its row appears through addUi when the manager
// announces it.
void PlanNoteListModel::add(const QString& name, const QDateTime& scheduledTime, int status, int progress)
{
    // A plan without a day would be listed on no day at all: it goes to the day shown.
    QDate day = scheduledTime.date();
    if (!day.isValid())
        day = m_date.isValid() ? m_date.date() : m_manager->today();
    m_manager->addPlan(name, day, m_categoryId, status, progress);
}

void PlanNoteListModel::addUi(qlonglong id)
{
    const PlanNoteItem plan = m_manager->getPlan(id);
    // The manager announces every new plan, including carried-over copies in other categories and
    // days. A plan is therefore added only when this list would show it and does not already hold
    // it.
    if (plan.isValid() && rowOf(id) < 0 && isShown(plan))
        addItem(rowFor(plan));
}

void PlanNoteListModel::update(
    int row, qlonglong id, const QString& name, const QDateTime& scheduledTime, int status, int progress)
{
    Q_UNUSED(scheduledTime) // a plan keeps its day
    qCDebug(lcPlanNote) << "row:" << row << "id" << id << ",status:" << status;
    // The category comes from the plan's own row, whatever row the page passed.
    const int planRow = getItem(row).value(kId).toLongLong() == id ? row : rowOf(id);
    qlonglong category = -1;
    const QVariantMap map = getItem(planRow);
    if (map.contains(kCategory))
        category = map.value(kCategory).toLongLong();
    if (!m_manager->updatePlan(id, name, status, progress, category))
        qCCritical(lcPlanNote) << "update plan error.";
}

void PlanNoteListModel::updateUi(qlonglong id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    const PlanNoteItem plan = m_manager->getPlan(id);
    if (!plan.isValid())
        return;
    // Only name, day, status and progress are refreshed from the stored plan.
    updateItem(row, NameRole, plan.name);
    updateItem(row, ScheduledTimeRole, plan.scheduledTime);
    updateItem(row, PlaystatusRole, static_cast<int>(plan.status));
    updateItem(row, ProgressPercentRole, plan.progressPercent);
}

void PlanNoteListModel::remove(int row, qlonglong id)
{
    // The row is dropped by removeUi when the manager announces the deletion, not here.
    Q_UNUSED(row)
    m_manager->deletePlan(id);
}

void PlanNoteListModel::removeUi(qlonglong id)
{
    const int row = rowOf(id);
    if (row >= 0)
        removeItem(row);
}
