/*
 * Presents the pomodoros held by a PomodoroManager as a flat list of QVariantMap rows for QML, one
 * row per record in the manager's order, and tracks which row is selected. rowFor builds each row
 * from a copy of a record. The page's add, edit, delete and show calls go to the manager first and
 * then adjust the rows. Edits come back through the manager's update notice, which onItemUpdated
 * finds by uuid and applies role by role. The selection is a plain row index that deletePomodoro
 * moves so that it keeps pointing at the same record.
 */
#include "pomodorolistmodel.h"

#include "pomodoromanager.h"

namespace {
// Map keys read back from rows. They must match the keys rowFor writes, or lookups return empty
// values.
const QString kUuid = QStringLiteral("uuid");
const QString kName = QStringLiteral("name");
const QString kWinShow = QStringLiteral("winShow");
} // namespace

PomodoroListModel::PomodoroListModel(PomodoroManager* manager, QObject* parent)
    : ListModel(parent)
    , m_manager(manager)
{
    // FontColorRole is BgOpacityRole + 2, so 284 has no role. These checks pin the numbers: for
    // example, WinIndexRole must come out as 287. Inserting or removing a role in the enum fails
    // the build.
    static_assert(AutoStartNextRole == 267 && CurrentTaskIndexRole == 273 && CreateDateRole == 278
            && BgOpacityRole == 283 && FontColorRole == 285 && WinIndexRole == 287,
        "role numbers are part of the QML interface");
    // Registered by name so that PomodoroItem and PomodoroTask values, such as the result of
    // get(), can be carried in QVariant and in queued signals.
    qRegisterMetaType<PomodoroTask>("PomodoroTask");
    qRegisterMetaType<PomodoroItem>("PomodoroItem");
    // Each role name is both the QML property name and the map key that rowFor writes, which is
    // how a role finds its value in a row.
    setRoleNames({
        { UuidRole, "uuid" },
        { NameRole, "name" },
        { DescriptionRole, "description" },
        { ExecutionTypeRole, "executionType" },
        { CycleTypeRole, "cycleType" },
        { CycleTimeRole, "cycleTime" },
        { CycleDayRole, "cycleDay" },
        { CycleWeekDayRole, "cycleWeekDay" },
        { CycleMonthRole, "cycleMonth" },
        { FixedDateTimeRole, "fixedDateTime" },
        { AutoStartNextRole, "autoStartNext" },
        { IsStartedRole, "isStarted" },
        { IsPausedRole, "isPaused" },
        { IsCompletedRole, "isCompleted" },
        { StartDateTimeRole, "startDateTime" },
        { PauseDateTimeRole, "pauseDateTime" },
        { CurrentTaskIndexRole, "currentTaskIndex" },
        { TasksCountRole, "tasksCount" },
        { TotalWorkTimeRole, "totalWorkTime" },
        { TotalBreakTimeRole, "totalBreakTime" },
        { CompletedSessionsRole, "completedSessions" },
        { CreateDateRole, "createDate" },
        { WinShowRole, "winShow" },
        { WinPosRole, "winPos" },
        { WinSizeRole, "winSize" },
        { BgColorRole, "bgColor" },
        { BgOpacityRole, "bgOpacity" },
        { FontColorRole, "fontColor" },
        { FontSizeRole, "fontSize" },
        { WinIndexRole, "winIndex" },
    });
    // Connected at construction, so every later store edit made through updateItem refreshes the
    // matching row, whether it came from this model or from elsewhere.
    connect(m_manager, &PomodoroManager::noticeUpdateItem, this, &PomodoroListModel::onItemUpdated);
}

// Takes a snapshot of one record as a row. Only display and edit fields are copied, and tasks
// appear only as their count. A negative currentTaskIndex becomes 0, e.g. -1 gives 0u.
QVariantMap PomodoroListModel::rowFor(const PomodoroItem& item)
{
    return {
        { QStringLiteral("uuid"), item.uuid },
        { QStringLiteral("name"), item.name },
        { QStringLiteral("description"), item.description },
        { QStringLiteral("executionType"), item.executionType },
        { QStringLiteral("cycleType"), item.cycleType },
        { QStringLiteral("cycleTime"), item.cycleTime },
        { QStringLiteral("cycleDay"), item.cycleDay },
        { QStringLiteral("cycleWeekDay"), item.cycleWeekDay },
        { QStringLiteral("cycleMonth"), item.cycleMonth },
        { QStringLiteral("fixedDateTime"), item.fixedDateTime },
        { QStringLiteral("autoStartNext"), item.autoStartNext },
        { QStringLiteral("currentTaskIndex"), uint(qMax(0, item.currentTaskIndex)) },
        { QStringLiteral("tasksCount"), item.tasks.size() },
        { QStringLiteral("createDate"), item.createDate },
        { QStringLiteral("winShow"), item.winShow },
        { QStringLiteral("winPos"), item.winPos },
        { QStringLiteral("winSize"), item.winSize },
        { QStringLiteral("bgColor"), item.bgColor },
        { QStringLiteral("bgOpacity"), item.bgOpacity },
        { QStringLiteral("fontColor"), item.fontColor },
        { QStringLiteral("fontSize"), item.fontSize },
        { QStringLiteral("winIndex"), item.winIndex },
    };
}

// Callers test the result with isEmpty() to skip a row outside the list.
QString PomodoroListModel::uuidAt(int row) const
{
    return getItem(row).value(kUuid).toString();
}

// Linear search by uuid, so each lookup costs one pass over the rows. Returns -1 when no row
// carries the uuid.
int PomodoroListModel::rowOf(const QString& uuid) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rows().at(row).value(kUuid).toString() == uuid)
            return row;
    }
    return -1;
}

// All rows are built before the old ones are cleared, so the old rows stay until the new list is
// complete. With no records, the previous selected index is kept.
void PomodoroListModel::loadAll()
{
    const QList<PomodoroItem*> items = m_manager->getAllItems();
    QVariantList newRows;
    newRows.reserve(items.size());
    for (const PomodoroItem* item : items)
        newRows.append(rowFor(*item));
    clearItems();
    addItems(newRows);
    if (rowCount() > 0)
        setSelectedIndex(0);
}

// There is no range check. The index is stored as given, and every selection getter reads from it.
void PomodoroListModel::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    emit selectedIndexChanged();
    emit selectedNameChanged();
    emit selectedWinShowChanged();
    emit selectedUuidChanged(uuidAt(index));
}

QString PomodoroListModel::selectedName() const
{
    return getItem(m_selectedIndex).value(kName).toString();
}

bool PomodoroListModel::selectedWinShow() const
{
    // A row without a winShow key reads as false.
    return getItem(m_selectedIndex).value(kWinShow, false).toBool();
}

// The row changes first so the page reflects the switch at once. showItem then saves winShow and
// emits noticeShowItem.
void PomodoroListModel::setSelectedWinShow(bool show)
{
    updateItem(m_selectedIndex, WinShowRole, show);
    emit selectedWinShowChanged();
    m_manager->showItem(uuidAt(m_selectedIndex), show);
}

void PomodoroListModel::addPomodoro(const QString& name, int executionType, int cycleType,
    const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime,
    bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
    const QString& backgroundColor, double backgroundOpacity, int fontSize, const QString& fontColor,
    int displayLevel)
{
    // The manager creates the uuid and createDate, saves and announces the record, and returns a
    // copy. The manager also appends, so appending here keeps row order equal to the store's.
    const PomodoroItem item = m_manager->addItem(name, executionType, cycleType, cycleTime, cycleDay,
        cycleWeekDay, cycleMonth, fixedDateTime, autoStartNext, showPopup, playSound, advanceMinutes,
        fontFamily, backgroundColor, backgroundOpacity, fontSize, fontColor, displayLevel);
    addItem(rowFor(item));
    // Only the first pomodoro becomes selected automatically. Later additions leave the selection
    // alone.
    if (rowCount() == 1)
        setSelectedIndex(0);
}

void PomodoroListModel::updatePomodoro(int row, const QString& name, int executionType, int cycleType,
    const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime,
    bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
    const QString& backgroundColor, double backgroundOpacity, int fontSize, const QString& fontColor,
    int displayLevel)
{
    // The row is mapped to its uuid because the store finds records only by uuid.
    const QString uuid = uuidAt(row);
    // The store's update notice refreshes the row before this returns.
    m_manager->updateItem(uuid, name, executionType, cycleType, cycleTime, cycleDay, cycleWeekDay, cycleMonth,
        fixedDateTime, autoStartNext, showPopup, playSound, advanceMinutes, fontFamily, backgroundColor,
        backgroundOpacity, fontSize, fontColor, displayLevel);
}

void PomodoroListModel::deletePomodoro(int row)
{
    const QString uuid = uuidAt(row);
    // An empty uuid means the row is outside the list, so nothing is deleted.
    if (uuid.isEmpty())
        return;
    // The store deletes and saves first, then the row is removed here. This model connects only to
    // noticeUpdateItem, not to the delete notice.
    m_manager->deleteItem(uuid);
    removeItem(row);
    // Deleting the selected row moves the selection to the top. With row 3 selected, deleting row
    // 1 shifts the selection to 2, and deleting row 5 leaves it at 3.
    if (row == m_selectedIndex)
        setSelectedIndex(0);
    else if (row < m_selectedIndex)
        setSelectedIndex(m_selectedIndex - 1); // the same pomodoro stays selected
}

PomodoroItem PomodoroListModel::get(int row) const
{
    const QString uuid = uuidAt(row);
    // The copy holds fields the row lacks, such as the tasks and the popup and sound settings.
    return uuid.isEmpty() ? PomodoroItem() : m_manager->getItem(uuid);
}

void PomodoroListModel::onItemUpdated(const QString& uuid)
{
    PomodoroItem item;
    // Unknown uuids are ignored, and so are records that have no row here.
    if (!m_manager->getItem(uuid, item))
        return;
    const int row = rowOf(uuid);
    if (row < 0)
        return;
    // Each role is written separately. uuid, createDate, winPos and winSize are not refreshed
    // here.
    updateItem(row, NameRole, item.name);
    updateItem(row, DescriptionRole, item.description);
    updateItem(row, ExecutionTypeRole, item.executionType);
    updateItem(row, CycleTypeRole, item.cycleType);
    updateItem(row, CycleTimeRole, item.cycleTime);
    updateItem(row, CycleDayRole, item.cycleDay);
    updateItem(row, CycleWeekDayRole, item.cycleWeekDay);
    updateItem(row, CycleMonthRole, item.cycleMonth);
    updateItem(row, FixedDateTimeRole, item.fixedDateTime);
    updateItem(row, AutoStartNextRole, item.autoStartNext);
    // Same clamping as rowFor, so a negative index shows as 0.
    updateItem(row, CurrentTaskIndexRole, uint(qMax(0, item.currentTaskIndex)));
    updateItem(row, TasksCountRole, item.tasks.size());
    updateItem(row, WinShowRole, item.winShow);
    updateItem(row, BgColorRole, item.bgColor);
    updateItem(row, BgOpacityRole, item.bgOpacity);
    updateItem(row, FontColorRole, item.fontColor);
    updateItem(row, FontSizeRole, item.fontSize);
    updateItem(row, WinIndexRole, item.winIndex);
}

void PomodoroListModel::showWindowTmp(const QString& uuid, bool flag)
{
    // Only the row changes. The store's winShow stays as saved, so a later loadAll brings the
    // saved value back.
    const int row = rowOf(uuid);
    if (row < 0)
        return;
    updateItem(row, WinShowRole, flag);
    // Emitted whatever the row, so QML re-reads selectedWinShow. The value only differs when this
    // row is the selected one.
    emit selectedWinShowChanged();
}
