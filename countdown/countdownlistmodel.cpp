/*
 * Serves the countdowns of a CountDownManager to QML as one QVariantMap per row, keyed by role
 * name. columns() gives each role name with the function that reads it from a record, and rowFor()
 * uses it to build a row. Page actions go to the manager first and only then touch the rows, which
 * are always found by uuid because the row index QML passes may be stale. Changes the manager
 * makes by itself arrive as notices and update single roles of the matching row. The first load
 * can be partial, in which case loadRest() later appends the missing rows.
 */
#include "countdownlistmodel.h"

#include "countdownitem.h"
#include "countdownlog.h"
#include "countdownmanager.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {
// The row key that loadRest() and rowOf() use to tell rows apart.
const QString kUuid = QStringLiteral("uuid");

// A role of a row: its name and its value from the record.
struct Column
{
    QString name;
    // A plain function pointer, so each captureless lambda below converts to it.
    QVariant (*value)(const CountDownItem& item);
};

// Every role of a row, sorted by name as QVariantMap keeps its keys.
const std::vector<Column>& columns()
{
    // Built and sorted once, on first use.
    static const std::vector<Column> sorted = [] {
        // Most names match a record field; isNoticed reads noticed, actualVisibility repeats
        // winShow, and durationSeconds is given as text, as updateCountDown also sets it.
        std::vector<Column> list {
            { QStringLiteral("uuid"), [](const CountDownItem& item) { return QVariant(item.uuid); } },
            { QStringLiteral("name"), [](const CountDownItem& item) { return QVariant(item.name); } },
            { QStringLiteral("createDate"),
                [](const CountDownItem& item) { return QVariant(item.createDate); } },
            { QStringLiteral("date"), [](const CountDownItem& item) { return QVariant(item.date); } },
            { QStringLiteral("hasTimePoint"),
                [](const CountDownItem& item) { return QVariant(item.hasTimePoint); } },
            { QStringLiteral("timePoint"),
                [](const CountDownItem& item) { return QVariant(item.timePoint); } },
            { QStringLiteral("winPos"), [](const CountDownItem& item) { return QVariant(item.winPos); } },
            { QStringLiteral("winSize"), [](const CountDownItem& item) { return QVariant(item.winSize); } },
            { QStringLiteral("winBgColor"),
                [](const CountDownItem& item) { return QVariant(item.winBgColor); } },
            { QStringLiteral("winBigOpacity"),
                [](const CountDownItem& item) { return QVariant(item.winBigOpacity); } },
            { QStringLiteral("fontColor"),
                [](const CountDownItem& item) { return QVariant(item.fontColor); } },
            { QStringLiteral("fontSize"), [](const CountDownItem& item) { return QVariant(item.fontSize); } },
            { QStringLiteral("winIndex"), [](const CountDownItem& item) { return QVariant(item.winIndex); } },
            { QStringLiteral("winShow"), [](const CountDownItem& item) { return QVariant(item.winShow); } },
            { QStringLiteral("showPopup"),
                [](const CountDownItem& item) { return QVariant(item.showPopup); } },
            { QStringLiteral("playSound"),
                [](const CountDownItem& item) { return QVariant(item.playSound); } },
            { QStringLiteral("advanceMinutes"),
                [](const CountDownItem& item) { return QVariant(item.advanceMinutes); } },
            { QStringLiteral("isNoticed"), [](const CountDownItem& item) { return QVariant(item.noticed); } },
            { QStringLiteral("startTimeType"),
                [](const CountDownItem& item) { return QVariant(item.startTimeType); } },
            { QStringLiteral("customStartDate"),
                [](const CountDownItem& item) { return QVariant(item.customStartDate); } },
            { QStringLiteral("isStarted"),
                [](const CountDownItem& item) { return QVariant(item.isStarted); } },
            { QStringLiteral("startDateTime"),
                [](const CountDownItem& item) { return QVariant(item.startDateTime); } },
            { QStringLiteral("displayModes"),
                [](const CountDownItem& item) { return QVariant(item.displayModes); } },
            { QStringLiteral("fontFamily"),
                [](const CountDownItem& item) { return QVariant(item.fontFamily); } },
            { QStringLiteral("customFontPath"),
                [](const CountDownItem& item) { return QVariant(item.customFontPath); } },
            { QStringLiteral("backgroundColor"),
                [](const CountDownItem& item) { return QVariant(item.backgroundColor); } },
            { QStringLiteral("backgroundOpacity"),
                [](const CountDownItem& item) { return QVariant(item.backgroundOpacity); } },
            { QStringLiteral("useWeekendCalculation"),
                [](const CountDownItem& item) { return QVariant(item.useWeekendCalculation); } },
            { QStringLiteral("endTimeType"),
                [](const CountDownItem& item) { return QVariant(item.endTimeType); } },
            { QStringLiteral("durationSeconds"),
                [](const CountDownItem& item) { return QVariant(QString::number(item.durationSeconds)); } },
            { QStringLiteral("actualVisibility"),
                [](const CountDownItem& item) { return QVariant(item.winShow); } },
        };
        // QString's operator< orders the names as QVariantMap does, which rowFor() relies on when
        // it appends each key at the end.
        std::sort(list.begin(), list.end(), [](const Column& a, const Column& b) { return a.name < b.name; });
        return list;
    }();
    return sorted;
}
} // namespace

CountDownListModel::CountDownListModel(CountDownManager* manager, QObject* parent, int firstRows)
    : ListModel(parent)
    , m_manager(manager)
{
    // Roles count up from 257, so 31 roles end at 287; adding or moving a role in the middle fails
    // here.
    static_assert(ActualVisibilityRole == 287, "role numbers are part of the QML interface");
    // The role names equal the keys rowFor() puts in a row.
    setRoleNames({
        { UuidRole, "uuid" },
        { NameRole, "name" },
        { CreateDateRole, "createDate" },
        { DateRole, "date" },
        { HasTimePointRole, "hasTimePoint" },
        { TimePointRole, "timePoint" },
        { WinPosRole, "winPos" },
        { WinSizeRole, "winSize" },
        { WinBgColorRole, "winBgColor" },
        { WinBigOpacityRole, "winBigOpacity" },
        { FontColorRole, "fontColor" },
        { FontSizeRole, "fontSize" },
        { WinIndexRole, "winIndex" },
        { WinShowRole, "winShow" },
        { ShowPopupRole, "showPopup" },
        { PlaySoundRole, "playSound" },
        { AdvanceMinutesRole, "advanceMinutes" },
        { IsNoticedRole, "isNoticed" },
        { StartTimeTypeRole, "startTimeType" },
        { CustomStartDateRole, "customStartDate" },
        { IsStartedRole, "isStarted" },
        { StartDateTimeRole, "startDateTime" },
        { DisplayModesRole, "displayModes" },
        { FontFamilyRole, "fontFamily" },
        { CustomFontPathRole, "customFontPath" },
        { BackgroundColorRole, "backgroundColor" },
        { BackgroundOpacityRole, "backgroundOpacity" },
        { UseWeekendCalculationRole, "useWeekendCalculation" },
        { EndTimeTypeRole, "endTimeType" },
        { DurationSecondsRole, "durationSeconds" },
        { ActualVisibilityRole, "actualVisibility" },
    });
    // The rows exist before any notice can reach them.
    loadRows(firstRows);
    // The manager emits noticeNoticed when an end notice is set or cleared.
    connect(m_manager, &CountDownManager::noticeNoticed, this, &CountDownListModel::onNoticed);
    // Started and stopped both change isStarted and startDateTime, so one handler serves both.
    connect(m_manager, &CountDownManager::noticeCountdownStarted, this,
        &CountDownListModel::onCountdownStateChanged);
    connect(m_manager, &CountDownManager::noticeCountdownStopped, this,
        &CountDownListModel::onCountdownStateChanged);
    // A resume only moves startDateTime.
    connect(
        m_manager, &CountDownManager::noticeCountdownResumed, this, &CountDownListModel::onCountdownResumed);
    // noticeUpdateItem follows window visibility changes, edits and refreshes.
    connect(m_manager, &CountDownManager::noticeUpdateItem, this, &CountDownListModel::onItemUpdated);
}

QVariantMap CountDownListModel::rowFor(const CountDownItem& item)
{
    // Appended in the map's own key order, a row costs no key comparisons:
    // at start every countdown gets one before the first frame.
    QVariantMap row;
    for (const Column& column : columns())
        row.insert(row.constEnd(), column.name, column.value(item));
    return row;
}

void CountDownListModel::loadRows(int count)
{
    const QList<CountDownItem> items = m_manager->getAll();
    // A negative count takes every record; with count 5 and 12 records, 5 rows are made and 7 are
    // left for loadRest().
    const int made = count < 0 ? items.size() : qMin(count, items.size());
    QVariantList newRows;
    newRows.reserve(made);
    for (int i = 0; i < made; ++i) {
        // One debug line per record, shown only when countdown.records debug is enabled.
        qCDebug(lcCountdownRecords) << "CountDownListModel:" << items.at(i).winShow;
        newRows.append(rowFor(items.at(i)));
    }
    // Set only when rows were left out, which is what lets loadRest() run at all.
    m_restPending = made < items.size();
    qCInfo(lcCountdown).nospace() << "CountDownListModel: " << newRows.size() << " rows"
                                  << (m_restPending ? " first" : "");
    // Any earlier rows are dropped, so the model holds exactly the rows built here.
    clearItems();
    addItems(newRows);
}

void CountDownListModel::loadRest()
{
    // The flag is cleared before work begins, so a second call adds nothing.
    if (!m_restPending)
        return;
    m_restPending = false;
    QSet<QString> shown;
    // Includes rows added since the first load, so a countdown added meanwhile is not appended a
    // second time.
    for (const QVariantMap& row : qAsConst(rows()))
        shown.insert(row.value(kUuid).toString());
    // The rows left out come after those made (new countdowns go first).
    QVariantList more;
    // The records are read again, so edits and deletes made since the first load are reflected in
    // the appended rows.
    const QList<CountDownItem> items = m_manager->getAll();
    for (const CountDownItem& item : items) {
        if (!shown.contains(item.uuid))
            more.append(rowFor(item));
    }
    qCInfo(lcCountdown).nospace() << "CountDownListModel: " << more.size() << " more rows";
    addItems(more);
}

int CountDownListModel::rowOf(const QString& uuid) const
{
    // A linear scan over the current rows; -1 when the uuid has no row.
    for (int row = 0; row < rowCount(); ++row) {
        if (rows().at(row).value(kUuid).toString() == uuid)
            return row;
    }
    return -1;
}

void CountDownListModel::addCountDown(const QString& titile, const QString& date, const QString& timePoint,
    int winPos, bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor, int fontSize,
    int startTimeType, const QString& customStartDate, const QStringList& displayModes,
    const QString& fontFamily, const QString& customFontPath, const QString& backgroundColor,
    int backgroundOpacity, int endTimeType, const QString& durationSeconds)
{
    // Text that is not a valid count gives 0.
    const qint64 duration = CountDownItem::parseCount(durationSeconds);
    qCInfo(lcCountdown).noquote() << "CountDownListModel::addCountDown 标题:" << titile << "日期:" << date
                                  << "时间点:" << timePoint << "显示层级:" << winPos
                                  << "弹窗提醒:" << showPopup << "声音提醒:" << playSound
                                  << "提前提醒分钟:" << advanceMinutes << "字体颜色:" << fontColor
                                  << "字体大小:" << fontSize << "开始方式:" << startTimeType
                                  << "自定义开始时间:" << customStartDate
                                  << "显示单位:" << displayModes.join(QStringLiteral(", "))
                                  << "字体:" << fontFamily << "自定义字体路径:" << customFontPath
                                  << "背景颜色:" << backgroundColor << "背景透明度:" << backgroundOpacity
                                  << "结束方式:" << endTimeType << "时长秒数:" << duration;
    // The manager puts the new record first, saves and emits noticeNewItem.
    const CountDownItem item = m_manager->addItem(titile, date, timePoint, winPos, showPopup, playSound,
        advanceMinutes, fontColor, fontSize, startTimeType, customStartDate, displayModes, fontFamily,
        customFontPath, backgroundColor, backgroundOpacity, endTimeType, duration);
    // The window fields are not part of a new row; the rows get them when the program next starts.
    QVariantMap row = rowFor(item);
    row.remove(QStringLiteral("winPos"));
    row.remove(QStringLiteral("winSize"));
    row.remove(QStringLiteral("winBgColor"));
    row.remove(QStringLiteral("winBigOpacity"));
    // The row states isNoticed false outright; a new record's noticed is already false, since
    // applyEdit() only ever clears it.
    row.insert(QStringLiteral("isNoticed"), false);
    // Row 0 matches the manager putting the new record first.
    insertItem(0, row);
}

void CountDownListModel::updateCountDown(int row, const QString& uuid, const QString& titile,
    const QString& date, const QString& timePoint, int winIndex, bool showPopup, bool playSound,
    int advanceMinutes, const QString& fontColor, int fontSize, int startTimeType,
    const QString& customStartDate, const QStringList& displayModes, const QString& fontFamily,
    const QString& customFontPath, const QString& backgroundColor, int backgroundOpacity, int endTimeType,
    const QString& durationSeconds)
{
    // The row QML passed may be stale (a countdown deleted from its window
    // while the editor was open): the uuid names the record.
    Q_UNUSED(row)
    const qint64 duration = CountDownItem::parseCount(durationSeconds);
    // The manager applies the edit and emits noticeUpdateItem, which already updates the
    // visibility roles through onItemUpdated().
    m_manager->updateItem(uuid, titile, date, timePoint, winIndex, showPopup, playSound, advanceMinutes,
        fontColor, fontSize, startTimeType, customStartDate, displayModes, fontFamily, customFontPath,
        backgroundColor, backgroundOpacity, endTimeType, duration);
    // Schedules one more save and repeats noticeUpdateItem for listeners of that notice.
    m_manager->refreshItem(uuid);
    const int current = rowOf(uuid);
    // A countdown not yet in the rows gets its row from the edited record in loadRest().
    if (current < 0)
        return;

    updateItem(current, NameRole, titile);
    updateItem(current, DateRole, date);
    // Derived the same way the manager derives hasTimePoint.
    updateItem(current, HasTimePointRole, !timePoint.isEmpty());
    updateItem(current, TimePointRole, timePoint);
    updateItem(current, WinIndexRole, winIndex);
    updateItem(current, ShowPopupRole, showPopup);
    updateItem(current, PlaySoundRole, playSound);
    updateItem(current, AdvanceMinutesRole, advanceMinutes);
    // Read back because the edit can clear noticed when the end moved ahead of now.
    updateItem(current, IsNoticedRole, m_manager->getItem(uuid).noticed);
    updateItem(current, FontColorRole, fontColor);
    updateItem(current, FontSizeRole, fontSize);
    updateItem(current, StartTimeTypeRole, startTimeType);
    updateItem(current, CustomStartDateRole, customStartDate);
    updateItem(current, DisplayModesRole, displayModes);
    updateItem(current, FontFamilyRole, fontFamily);
    updateItem(current, CustomFontPathRole, customFontPath);
    updateItem(current, BackgroundColorRole, backgroundColor);
    updateItem(current, BackgroundOpacityRole, backgroundOpacity);
    updateItem(current, EndTimeTypeRole, endTimeType);
    // The parsed value in text form, so "abc" shows as "0".
    updateItem(current, DurationSecondsRole, QString::number(duration));

    // The edit re-applies the start rule, so the start state comes from the record, not from the
    // arguments.
    const CountDownItem item = m_manager->getItem(uuid);
    updateItem(current, IsStartedRole, item.isStarted);
    updateItem(current, StartDateTimeRole, item.startDateTime);
}

void CountDownListModel::deleteCountDown(int row, const QString& uuid)
{
    Q_UNUSED(row) // may be stale, as in updateCountDown
    const int current = rowOf(uuid);
    // The manager emits noticeDeleteItem, which this model does not follow; the row is removed
    // here instead.
    m_manager->deleteItem(uuid);
    removeItem(current);
}

void CountDownListModel::onDeleteCountdonw(const QString& uuid)
{
    // The countdown may not have its row yet (see loadRest()).
    m_manager->deleteItem(uuid);
    // Looked up after the delete; the model's rows do not depend on the manager's list.
    const int row = rowOf(uuid);
    if (row >= 0)
        removeItem(row);
}

void CountDownListModel::showCountDown(int row, const QString& uuid, bool show)
{
    Q_UNUSED(row) // may be stale, as in updateCountDown
    qCInfo(lcCountdown) << "show countdown win:" << show;
    // showItem() emits noticeUpdateItem, so onItemUpdated() sets WinShowRole and
    // ActualVisibilityRole before the next line sets ActualVisibilityRole again.
    m_manager->showItem(uuid, show);
    updateItem(rowOf(uuid), ActualVisibilityRole, show);
}

void CountDownListModel::startCountdown(const QString& uuid)
{
    // The row follows through noticeCountdownStarted and onCountdownStateChanged(); nothing
    // changes here when the countdown is already started.
    m_manager->start(uuid);
}

void CountDownListModel::restartCountdown(const QString& uuid)
{
    // A restart emits noticeCountdownStarted as well, so the same handler updates the row.
    m_manager->restart(uuid);
}

void CountDownListModel::onItemUpdated(const QString& uuid)
{
    const int row = rowOf(uuid);
    if (row < 0)
        return;
    // Both roles take the stored winShow, which overwrites any temporary value onWindowShowTmp()
    // set.
    const bool winShow = m_manager->getItem(uuid).winShow;
    updateItem(row, WinShowRole, winShow);
    updateItem(row, ActualVisibilityRole, winShow);
}

void CountDownListModel::onCountdownStateChanged(const QString& uuid)
{
    const int row = rowOf(uuid);
    if (row < 0)
        return;
    // One copy of the record serves both roles.
    const CountDownItem item = m_manager->getItem(uuid);
    updateItem(row, IsStartedRole, item.isStarted);
    updateItem(row, StartDateTimeRole, item.startDateTime);
}

void CountDownListModel::onCountdownResumed(const QString& uuid)
{
    const int row = rowOf(uuid);
    if (row < 0)
        return;
    // Only startDateTime changes on a resume; isStarted stays true.
    updateItem(row, StartDateTimeRole, m_manager->getItem(uuid).startDateTime);
}

// Without a row the notice is dropped; a row built later reads noticed from the record.
void CountDownListModel::onNoticed(const QString& uuid, bool isNoticed)
{
    const int row = rowOf(uuid);
    if (row >= 0)
        updateItem(row, IsNoticedRole, isNoticed);
}

// Changes only the row's ActualVisibilityRole, not the record and not WinShowRole; the next
// onItemUpdated() for this uuid resets it to winShow.
void CountDownListModel::onWindowShowTmp(const QString& uuid, bool flag)
{
    const int row = rowOf(uuid);
    if (row >= 0)
        updateItem(row, ActualVisibilityRole, flag);
}
