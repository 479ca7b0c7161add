/*
 * Holds the pomodoro records as heap objects in m_items, in file order, and keeps the INI file in
 * step with them through SafeIniStore. The constructor loads the file. Each edit method finds its
 * record by uuid, changes it, rewrites the whole array with save() and only then emits its notice,
 * so listeners observe a saved state. load reads a snapshot of the file, turns each array entry
 * into a record, lets the store judge whether the read was whole, and renews missing or repeated
 * uuids. The clock given to setClock is shared with the store and stamps createDate on new
 * records.
 */
#include "pomodoromanager.h"

#include "inisnapshot.h"
#include "pomodorolog.h"
#include "safeinistore.h"
#include "util.h"

#include <QSet>
#include <QSettings>

namespace {
// Used both as the array name and as the group holding the "size" key, so the size is read from
// "Pomodoros/size".
const QString kArrayName = QStringLiteral("Pomodoros");

// A hand-edited "size" far beyond the entries present would otherwise create
// that many empty records.
int plausibleArraySize(const QHash<QString, IniSection>& entries, int size)
{
    // Sizes up to this limit are trusted and only negatives are raised to 0. Above it, the highest
    // numbered group caps the size: a size of 1000000 with groups "1", "2" and "5" gives 5.
    // Non-numeric group names count as 0.
    constexpr int kLargeArray = 10000;
    if (size <= kLargeArray)
        return qMax(0, size);
    int highest = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        highest = qMax(highest, it.key().toInt());
    return qMin(size, highest);
}

// What the editor sets, the same for a new and an edited pomodoro.
void applyEdit(PomodoroItem& item, const QString& name, int executionType, int cycleType,
    const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime,
    bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
    const QString& bgColor, double bgOpacity, int fontSize, const QString& fontColor, int winIndex)
{
    // uuid, createDate, tasks, winShow and winPos are left untouched, so an edit keeps the
    // record's identity, tasks and window state.
    item.name = name;
    item.executionType = executionType;
    item.cycleType = cycleType;
    item.cycleTime = cycleTime;
    item.cycleDay = cycleDay;
    item.cycleWeekDay = cycleWeekDay;
    item.cycleMonth = cycleMonth;
    item.fixedDateTime = fixedDateTime;
    item.autoStartNext = autoStartNext;
    item.showPopup = showPopup;
    item.playSound = playSound;
    item.advanceMinutes = advanceMinutes;
    item.fontFamily = fontFamily;
    item.bgColor = bgColor;
    item.bgOpacity = bgOpacity;
    item.fontSize = fontSize;
    item.fontColor = fontColor;
    item.winIndex = winIndex;
}

// A hand-edited file may lack a uuid or repeat one; such a record (or task)
// could never be reached by its identity, so it gets a new one.
bool giveUniqueIdentities(const QList<PomodoroItem*>& items)
{
    // The first holder of a uuid keeps it and each later repeat gets a new one. Items with uuids
    // A, A and empty become A, new, new. Task uuids only need to be unique within their own
    // pomodoro, which is why seenTasks starts empty for each item.
    bool renewed = false;
    QSet<QString> seen;
    for (PomodoroItem* item : items) {
        if (item->uuid.isEmpty() || seen.contains(item->uuid)) {
            item->uuid = Util::generateUuid();
            renewed = true;
        }
        // The renewed uuid is recorded too, so a later record cannot reuse it.
        seen.insert(item->uuid);
        QSet<QString> seenTasks;
        for (PomodoroTask& task : item->tasks) {
            if (task.uuid.isEmpty() || seenTasks.contains(task.uuid)) {
                task.uuid = Util::generateUuid();
                renewed = true;
            }
            seenTasks.insert(task.uuid);
        }
    }
    return renewed;
}

int taskIndexOf(const PomodoroItem& item, const QString& taskUuid)
{
    // An empty taskUuid never matches, so a default task with an empty uuid finds nothing even if
    // a stored task also lacks one.
    if (taskUuid.isEmpty())
        return -1;
    for (int i = 0; i < item.tasks.size(); ++i) {
        if (item.tasks.at(i).uuid == taskUuid)
            return i;
    }
    return -1;
}
} // namespace

PomodoroManager::PomodoroManager(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_store(new SafeIniStore(filePath, this))
    , m_clock(&QDateTime::currentDateTime)
{
    // Loading happens at construction, so the list is filled before any caller can ask for it.
    load();
}

PomodoroManager::~PomodoroManager()
{
    // Saves before freeing, because save() reads the records through m_items.
    save();
    clearItems();
}

QString PomodoroManager::filePath() const
{
    return m_store->filePath();
}

void PomodoroManager::setClock(Clock clock)
{
    // A null clock falls back to the current time. The same clock goes to the store so both agree
    // on "now".
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
    m_store->setClock(m_clock);
}

QDateTime PomodoroManager::now() const
{
    return m_clock();
}

void PomodoroManager::clearItems()
{
    qDeleteAll(m_items);
    m_items.clear();
}

int PomodoroManager::indexOf(const QString& uuid) const
{
    // An empty uuid is what the models pass for a row outside the list.
    if (uuid.isEmpty())
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->uuid == uuid)
            return i;
    }
    return -1;
}

bool PomodoroManager::load()
{
    clearItems();
    // Read as an array is: "size" entries, entry i in group i + 1, a missing
    // one empty.
    const bool readWhole = SafeIniStore::readSnapshot(m_store->filePath(), [this](const IniSnapshot& file) {
        // The array's entries are keyed "1", "2", ... as QSettings writes them, which is why entry
        // i is looked up under i + 1.
        const QHash<QString, IniSection> entries = file.childGroups(kArrayName);
        const int size = plausibleArraySize(entries, file.value(kArrayName + QStringLiteral("/size")).toInt());
        m_items.reserve(size);
        const IniSection none;
        for (int i = 0; i < size; ++i) {
            const auto entry = entries.constFind(QString::number(i + 1));
            // deleted by clearItems()
            m_items.append(new PomodoroItem(PomodoroItem::readFrom(entry != entries.cend() ? *entry : none)));
        }
        return true;
    });
    // The store decides whether the read counts as whole, given readSnapshot's result.
    const bool whole = m_store->finishLoad(readWhole);
    // A file that could not be read whole is kept aside as it was; what was
    // read from it may be half a record, so the list starts empty.
    if (!whole)
        clearItems();
    // New identities are written at once, so that they stay the same.
    if (giveUniqueIdentities(m_items))
        save();
    return whole;
}

bool PomodoroManager::save()
{
    // The writer callback runs inside the store's save, which decides whether the file is
    // replaced.
    return m_store->save([this](QSettings& settings) {
        // The size is given so that an emptied list is written as size 0.
        settings.beginWriteArray(kArrayName, m_items.size());
        for (int i = 0; i < m_items.size(); ++i) {
            // setArrayIndex(i) writes group i + 1, matching the i + 1 lookup in load.
            settings.setArrayIndex(i);
            m_items.at(i)->writeTo(settings);
        }
        settings.endArray();
    });
}

PomodoroItem PomodoroManager::addItem(const QString& name, int executionType, int cycleType,
    const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime,
    bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
    const QString& bgColor, double bgOpacity, int fontSize, const QString& fontColor, int winIndex)
{
    auto* item = new PomodoroItem; // deleted by deleteItem(), load() or the destructor
    item->uuid = Util::generateUuid();
    applyEdit(*item, name, executionType, cycleType, cycleTime, cycleDay, cycleWeekDay, cycleMonth,
        fixedDateTime, autoStartNext, showPopup, playSound, advanceMinutes, fontFamily, bgColor, bgOpacity,
        fontSize, fontColor, winIndex);
    // Stamped from now(), so a clock set through setClock decides the creation date.
    item->createDate = now().toString(QString::fromLatin1(PomodoroItem::kDateTimeFormat));
    m_items.append(item);
    qCDebug(lcPomodoro).noquote() << "PomodoroManager::addItem 名称:" << name
                                  << "\n执行方式:" << executionType << "\n周期类型:" << cycleType
                                  << "\n周期时间:" << cycleTime << "\n固定时间:" << fixedDateTime
                                  << "\n自动开始下一" << autoStartNext;
    // Saved before the notice, so a listener reacting to noticeNewItem finds the record both in
    // memory and on disk.
    save();
    emit noticeNewItem(item->uuid);
    // Returns a copy. The stored record stays owned by m_items.
    return *item;
}

void PomodoroManager::updateItem(const QString& uuid, const QString& name, int executionType, int cycleType,
    const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime,
    bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
    const QString& bgColor, double bgOpacity, int fontSize, const QString& fontColor, int winIndex)
{
    PomodoroItem* item = findItem(uuid);
    if (!item)
        return;
    applyEdit(*item, name, executionType, cycleType, cycleTime, cycleDay, cycleWeekDay, cycleMonth,
        fixedDateTime, autoStartNext, showPopup, playSound, advanceMinutes, fontFamily, bgColor, bgOpacity,
        fontSize, fontColor, winIndex);
    // The notice follows the save so that onItemUpdated and other listeners read the edited
    // record.
    save();
    emit noticeUpdateItem(uuid);
}

void PomodoroManager::deleteItem(const QString& uuid)
{
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    // takeAt removes the pointer and delete frees the record. The notice then names a uuid that
    // findItem no longer finds.
    delete m_items.takeAt(index);
    save();
    emit noticeDeleteItem(uuid);
}

void PomodoroManager::showItem(const QString& uuid, bool show)
{
    PomodoroItem* item = findItem(uuid);
    if (!item)
        return;
    // Unlike the window's temporary show, this value is saved.
    item->winShow = show;
    save();
    emit noticeShowItem(uuid);
}

void PomodoroManager::setWinPos(const QString& uuid, const QPoint& pos)
{
    if (PomodoroItem* item = findItem(uuid)) {
        item->winPos = pos;
        save();
    }
}

PomodoroTask PomodoroManager::addTask(
    const QString& uuid, const QString& name, int durations, const QString& desc)
{
    PomodoroItem* item = findItem(uuid);
    if (!item)
        return PomodoroTask();
    PomodoroTask task;
    task.uuid = Util::generateUuid();
    task.name = name;
    task.desc = desc;
    task.durations = durations;
    item->tasks.append(task);
    save();
    // The new task is always last, so its index is the task count minus one.
    emit noticeAddTask(uuid, item->tasks.size() - 1);
    return task;
}

bool PomodoroManager::updateTask(
    const QString& uuid, const QString& taskUuid, const QString& name, int durations, const QString& desc)
{
    PomodoroItem* item = findItem(uuid);
    const int index = item ? taskIndexOf(*item, taskUuid) : -1;
    if (index < 0)
        return false;
    PomodoroTask& task = item->tasks[index];
    task.name = name;
    task.desc = desc;
    // durations is stored as given. PomodoroSchedule::taskMinutes clamps it when it is used.
    task.durations = durations;
    save();
    emit noticeUpdateTask(uuid, index);
    return true;
}

bool PomodoroManager::deleteTask(const QString& uuid, const QString& taskUuid)
{
    PomodoroItem* item = findItem(uuid);
    const int index = item ? taskIndexOf(*item, taskUuid) : -1;
    if (index < 0)
        return false;
    // The notice's index is the removed task's old position; the later tasks have already shifted
    // down by one.
    item->tasks.removeAt(index);
    save();
    emit noticeDeleteTask(uuid, index);
    return true;
}

PomodoroItem PomodoroManager::getItem(const QString& uuid) const
{
    const PomodoroItem* item = findItem(uuid);
    // Both overloads copy the record. This one cannot tell an unknown uuid apart from a record
    // that was stored with default values.
    return item ? *item : PomodoroItem();
}

bool PomodoroManager::getItem(const QString& uuid, PomodoroItem& out) const
{
    const PomodoroItem* item = findItem(uuid);
    if (!item)
        return false;
    out = *item;
    return true;
}

PomodoroItem* PomodoroManager::findItem(const QString& uuid) const
{
    const int index = indexOf(uuid);
    // Returns the stored pointer, not a copy, so changes made through it reach the file at the
    // next save.
    return index < 0 ? nullptr : m_items.at(index);
}

void PomodoroManager::startCountdown(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void PomodoroManager::restartCountdown(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void PomodoroManager::pauseCountdown(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void PomodoroManager::resumeCountdown(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void PomodoroManager::stopCountdown(const QString& uuid)
{
    Q_UNUSED(uuid)
}
