/*
 * Keeps the list of countdowns in memory and in an INI file through SafeIniStore, newest first.
 * Records come from readRecords(), either on this thread or from a future filled by
 * readInBackground(); take() then hands the result to the store and repairs uuids. Every change
 * calls scheduleSave(), which marks a save pending and starts a zero-interval single-shot timer,
 * so several changes made in one event-loop pass are written once; flush() writes anything still
 * pending at quit and in the destructor. Start, pause, resume and stop keep isStarted,
 * startDateTime, pauseDateTime and pausedSeconds consistent and each emits a notice. All times
 * come from a replaceable clock that the store shares.
 */
#include "countdownmanager.h"

#include "countdownlog.h"
#include "countdowntime.h"
#include "inisnapshot.h"
#include "objectpool.h"
#include "safeinistore.h"
#include "settings.h"
#include "util.h"

#include <QCoreApplication>
#include <QSet>
#include <QSettings>

#include <algorithm>

namespace {
// The array group: entries sit under CountDowns/1, CountDowns/2, and so on, next to
// CountDowns/size.
const QString kArrayName = QStringLiteral("CountDowns");
const QString kFormat = QString::fromLatin1(CountDownItem::kDateTimeFormat);

QDateTime parseMoment(const QString& text)
{
    // Text that does not match kFormat also gives an invalid QDateTime.
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kFormat);
}

// Type 0 starts at createDate, type 1 at the custom start once it is due
// (at once without one), type 2 and unknown types by hand.
void applyStartRule(CountDownItem& item, const QDateTime& now)
{
    // Starting from a reset, so switching the type drops any earlier start.
    item.isStarted = false;
    item.startDateTime.clear();
    if (item.startTimeType == 0) {
        item.isStarted = true;
        item.startDateTime = item.createDate;
    } else if (item.startTimeType == 1) {
        if (item.customStartDate.isEmpty()) {
            item.isStarted = true;
            // A type 1 countdown without a custom start starts now.
            item.startDateTime = now.toString(kFormat);
        } else {
            const QDateTime customStart = parseMoment(item.customStartDate);
            // A custom start still in the future, or unreadable, leaves the countdown not started;
            // start() later takes the custom start once it has passed.
            if (customStart.isValid() && customStart <= now) {
                item.isStarted = true;
                item.startDateTime = customStart.toString(kFormat);
            }
        }
    }
}

void clearPause(CountDownItem& item)
{
    item.isPaused = false;
    item.pauseDateTime.clear();
    item.pausedSeconds = 0;
}

// What the editor sets, the same for a new and an edited countdown.
void applyEdit(CountDownItem& item, const QDateTime& now, const QString& name, const QString& date,
    const QString& timePoint, int winIndex, bool showPopup, bool playSound, int advanceMinutes,
    const QString& fontColor, int fontSize, int startTimeType, const QString& customStartDate,
    const QStringList& displayModes, const QString& fontFamily, const QString& customFontPath,
    const QString& backgroundColor, int backgroundOpacity, int endTimeType, qint64 durationSeconds)
{
    item.name = name;
    item.date = date;
    item.timePoint = timePoint;
    item.hasTimePoint = !timePoint.isEmpty();
    item.winIndex = winIndex;
    item.showPopup = showPopup;
    item.playSound = playSound;
    item.advanceMinutes = advanceMinutes;
    item.fontColor = fontColor;
    item.fontSize = fontSize;
    item.startTimeType = startTimeType;
    item.customStartDate = customStartDate;
    // An empty list becomes ["0"], the same default a record without displayModes gets at load.
    item.displayModes = displayModes.isEmpty() ? QStringList { QStringLiteral("0") } : displayModes;
    item.fontFamily = fontFamily;
    item.customFontPath = customFontPath;
    item.backgroundColor = backgroundColor;
    item.backgroundOpacity = backgroundOpacity;
    item.endTimeType = endTimeType;
    item.durationSeconds = durationSeconds;
    // Each edit replaces startDateTime: a type 0 countdown restarts at createDate, and a type 1
    // countdown without a custom start restarts now.
    applyStartRule(item, now);
    // An ended countdown edited only in name or looks has been told already;
    // the end notice is due again only when the end moved ahead of now.
    const QDateTime end
        = CountDownTime::target(item, item.date, item.hasTimePoint ? item.timePoint : QString(), now);
    // An invalid end, or an end still after now, clears noticed; an end that is valid and has
    // already passed keeps it.
    if (!end.isValid() || end > now)
        item.noticed = false;
}

// Reads the records array, trusting its "size" only as far as entries
// exist. False when the file holds entries it does not account for (a cut
// file loses its "size" line, which is written last) or something else than
// records; what could be read is in items all the same.
bool readRecords(const IniSnapshot& file, QList<CountDownItem>& items)
{
    // The entry numbers come from one listing of the groups; every other
    // key is looked up by name.
    QList<int> entries;
    // Groups whose name is not a positive number are ignored.
    const QHash<QString, IniSection> groups = file.childGroups(kArrayName);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        bool isNumber = false;
        const int n = it.key().toInt(&isNumber);
        if (isNumber && n >= 1)
            entries.append(n);
    }
    const QVariant sizeValue = file.value(kArrayName + QStringLiteral("/size"));
    bool sizeIsNumber = false;
    const int size = sizeValue.toString().toInt(&sizeIsNumber);
    // An empty file is an empty list; keys of any other kind are not records.
    if (entries.isEmpty() && !sizeValue.isValid())
        return file.isEmpty();
    // Numeric order, so entry 10 comes after entry 2.
    std::sort(entries.begin(), entries.end());

    items.reserve(entries.size());
    int shown = 0;
    // An entry found by number but not by its text form, such as a group named "01" with no group
    // "1", is built from defaults only.
    const IniSection none;
    for (const int n : qAsConst(entries)) {
        // The entry is read by its number, as an array index names it ("01" reads "1").
        const auto group = groups.constFind(QString::number(n));
        items.append(CountDownItem::readFrom(group != groups.cend() ? *group : none));
        const CountDownItem& item = items.constLast();
        shown += item.winShow ? 1 : 0;
        qCDebug(lcCountdownRecords) << "font size:" << item.fontSize;
        qCDebug(lcCountdownRecords) << "CountDownManager:" << item.winShow;
    }
    qCInfo(lcCountdown).nospace() << "CountDownManager: " << items.size() << " countdowns loaded, " << shown
                                  << " shown";
    // True only for entries numbered 1 to size: entries 1, 2 and 4 with size 3 give a count of 3
    // but a last number of 4, so false; groups "1" and "01" give entries 1 and 1, which also
    // fails.
    return sizeIsNumber && size == entries.size() && (entries.isEmpty() || entries.constLast() == size);
}

// A record without a uuid, or with one an earlier record has (a hand-edited
// or merged file), gets a new one, so that a change or a delete reaches
// exactly one record. True when any was given.
bool giveUniqueUuids(QList<CountDownItem>& items)
{
    // The uuids of records already checked, including the ones just replaced.
    QSet<QString> seen;
    bool renewed = false;
    for (CountDownItem& item : items) {
        if (item.uuid.isEmpty() || seen.contains(item.uuid)) {
            qCWarning(lcCountdown) << "a record without a uuid of its own gets a new one:" << item.uuid;
            item.uuid = Util::generateUuid();
            renewed = true;
        }
        seen.insert(item.uuid);
    }
    return renewed;
}
} // namespace

CountDownManager::CountDownManager(const QString& filePath, QObject* parent)
    : CountDownManager(filePath, std::future<Records>(), parent)
{ }

// A valid future is waited on and its result taken; otherwise the file is read here.
CountDownManager::CountDownManager(const QString& filePath, std::future<Records> records, QObject* parent)
    : QObject(parent)
    , m_store(new SafeIniStore(filePath, this))
    , m_clock(&QDateTime::currentDateTime)
{
    // The store reads time through the manager, so setClock() affects it as well.
    m_store->setClock([this] { return now(); });
    m_saveTimer.setSingleShot(true);
    // Interval 0 fires on the next event-loop pass, after the current call chain has made all its
    // changes.
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, &CountDownManager::flush);
    // Without an application object there is no aboutToQuit; the destructor still flushes.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &CountDownManager::flush);
    const QSharedPointer<Settings> settings = ObjectPool::instance()->settings();
    // Constructing the manager always leaves the first-run flag off.
    if (settings->isFirstRun())
        settings->setIsFirstRun(false);
    if (records.valid())
        take(records.get());
    else
        load();
}

CountDownManager::~CountDownManager()
{
    // Writes changes the timer has not written yet.
    flush();
}

QString CountDownManager::filePath() const
{
    return m_store->filePath();
}

void CountDownManager::setClock(Clock clock)
{
    // An empty clock restores the system clock instead of leaving m_clock unusable.
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
}

QDateTime CountDownManager::now() const
{
    return m_clock();
}

int CountDownManager::indexOf(const QString& uuid) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).uuid == uuid)
            return i;
    }
    return -1;
}

CountDownItem* CountDownManager::find(const QString& uuid)
{
    const int index = indexOf(uuid);
    // The pointer is into m_items and is good only until the list changes.
    return index < 0 ? nullptr : &m_items[index];
}

// Save first, then the specific notice, then noticeUpdateItem for general listeners.
void CountDownManager::saveAndAnnounce(void (CountDownManager::*notice)(const QString&), const QString& uuid)
{
    scheduleSave();
    emit(this->*notice)(uuid);
    emit noticeUpdateItem(uuid);
}

CountDownItem CountDownManager::addItem(const QString& name, const QString& date, const QString& timePoint,
    int winIndex, bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor, int fontSize,
    int startTimeType, const QString& customStartDate, const QStringList& displayModes,
    const QString& fontFamily, const QString& customFontPath, const QString& backgroundColor,
    int backgroundOpacity, int endTimeType, qint64 durationSeconds)
{
    const QDateTime current = now();
    CountDownItem item;
    item.uuid = Util::generateUuid();
    item.createDate = current.toString(kFormat);
    item.winShow = true;
    applyEdit(item, current, name, date, timePoint, winIndex, showPopup, playSound, advanceMinutes, fontColor,
        fontSize, startTimeType, customStartDate, displayModes, fontFamily, customFontPath, backgroundColor,
        backgroundOpacity, endTimeType, durationSeconds);
    // Set after applyEdit(): horizontally at half the primary screen's width, 10 pixels from the
    // top.
    item.winPos = QPoint(Util::getPrimaryScreenSize().width() / 2, 10);

    // Newest first, the order the list model also uses.
    m_items.prepend(item);
    scheduleSave();
    emit noticeNewItem(item.uuid);
    return item;
}

void CountDownManager::updateItem(const QString& uuid, const QString& name, const QString& date,
    const QString& timePoint, int winIndex, bool showPopup, bool playSound, int advanceMinutes,
    const QString& fontColor, int fontSize, int startTimeType, const QString& customStartDate,
    const QStringList& displayModes, const QString& fontFamily, const QString& customFontPath,
    const QString& backgroundColor, int backgroundOpacity, int endTimeType, qint64 durationSeconds)
{
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    applyEdit(m_items[index], now(), name, date, timePoint, winIndex, showPopup, playSound, advanceMinutes,
        fontColor, fontSize, startTimeType, customStartDate, displayModes, fontFamily, customFontPath,
        backgroundColor, backgroundOpacity, endTimeType, durationSeconds);
    scheduleSave();
    emit noticeUpdateItem(uuid);
}

void CountDownManager::deleteItem(const QString& uuid)
{
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    m_items.removeAt(index);
    scheduleSave();
    emit noticeDeleteItem(uuid);
}

CountDownItem CountDownManager::getItem(const QString& uuid) const
{
    const int index = indexOf(uuid);
    // An unknown uuid gives a default item whose uuid is empty.
    return index < 0 ? CountDownItem() : m_items.at(index);
}

void CountDownManager::showItem(const QString& uuid, bool show)
{
    if (CountDownItem* item = find(uuid)) {
        item->winShow = show;
        scheduleSave();
    }
    // Emitted even when the uuid is unknown.
    emit noticeUpdateItem(uuid);
}

void CountDownManager::start(const QString& uuid)
{
    CountDownItem* item = find(uuid);
    if (!item || item->isStarted)
        return;
    // A custom start that has passed (perhaps while the program was closed)
    // is when the countdown started.
    const QDateTime current = now();
    // A passed custom start becomes the start moment, otherwise now: with a custom start at 09:00
    // and a start() call at 09:30, startDateTime is 09:00.
    const QDateTime customStart = CountDownTime::pendingCustomStart(*item);
    item->isStarted = true;
    item->startDateTime
        = (customStart.isValid() && customStart <= current ? customStart : current).toString(kFormat);
    saveAndAnnounce(&CountDownManager::noticeCountdownStarted, uuid);
}

void CountDownManager::restart(const QString& uuid)
{
    CountDownItem* item = find(uuid);
    if (!item)
        return;
    // Unlike start(), this works in any state and also clears noticed and any pause.
    item->isStarted = true;
    item->startDateTime = now().toString(kFormat);
    item->noticed = false;
    clearPause(*item);
    saveAndAnnounce(&CountDownManager::noticeCountdownStarted, uuid);
}

void CountDownManager::pause(const QString& uuid)
{
    CountDownItem* item = find(uuid);
    if (!item || !item->isStarted || item->isPaused)
        return;
    const QDateTime current = now();
    item->isPaused = true;
    item->pauseDateTime = current.toString(kFormat);
    const QDateTime startedAt = parseMoment(item->startDateTime);
    // Seconds from start to pause: started at 10:00:00 and paused at 10:05:00 gives 300.
    if (startedAt.isValid())
        item->pausedSeconds = startedAt.secsTo(current);
    saveAndAnnounce(&CountDownManager::noticeCountdownPaused, uuid);
}

void CountDownManager::resume(const QString& uuid)
{
    CountDownItem* item = find(uuid);
    if (!item || !item->isStarted || !item->isPaused)
        return;
    const QDateTime pausedAt = parseMoment(item->pauseDateTime);
    if (pausedAt.isValid()) {
        // The start is moved ahead by the pause: paused at 10:05 and resumed at 10:15 moves a
        // 10:00 start to 10:10, so 5 minutes still count as elapsed.
        const qint64 pausedFor = pausedAt.secsTo(now());
        const QDateTime startedAt = parseMoment(item->startDateTime);
        if (startedAt.isValid())
            item->startDateTime = startedAt.addSecs(pausedFor).toString(kFormat);
    }
    clearPause(*item);
    saveAndAnnounce(&CountDownManager::noticeCountdownResumed, uuid);
}

void CountDownManager::stop(const QString& uuid)
{
    CountDownItem* item = find(uuid);
    if (!item || !item->isStarted)
        return;
    item->isStarted = false;
    item->startDateTime.clear();
    item->noticed = false;
    clearPause(*item);
    saveAndAnnounce(&CountDownManager::noticeCountdownStopped, uuid);
}

void CountDownManager::setNoticed(const QString& uuid, bool noticed)
{
    if (CountDownItem* item = find(uuid)) {
        item->noticed = noticed;
        scheduleSave();
        emit noticeNoticed(uuid, noticed);
    }
}

void CountDownManager::setWinPos(const QString& uuid, const QPoint& pos)
{
    if (CountDownItem* item = find(uuid)) {
        item->winPos = pos;
        scheduleSave();
    }
}

// Only held in memory: no save is scheduled, and the key is not written.
void CountDownManager::setTimerType(const QString& uuid, int timerType)
{
    if (CountDownItem* item = find(uuid)) {
        item->timerType = timerType;
        emit noticeUpdateItem(uuid);
    }
}

void CountDownManager::setUseWeekendCalculation(const QString& uuid, bool enabled)
{
    if (CountDownItem* item = find(uuid)) {
        item->useWeekendCalculation = enabled;
        scheduleSave();
    }
}

void CountDownManager::setAutoShrinkEnabled(const QString& uuid, bool enabled)
{
    if (CountDownItem* item = find(uuid)) {
        item->autoShrinkEnabled = enabled;
        scheduleSave();
    }
}

void CountDownManager::refreshItem(const QString& uuid)
{
    // Changes nothing itself; it saves and announces a record that was changed elsewhere.
    if (!find(uuid))
        return;
    scheduleSave();
    emit noticeUpdateItem(uuid);
}

CountDownManager::Records CountDownManager::readFile(const QString& filePath)
{
    Records records;
    // readRecords() runs on the snapshot, and its result goes into records.whole beside the items.
    records.whole = SafeIniStore::readSnapshot(
        filePath, [&records](const IniSnapshot& file) { return readRecords(file, records.items); });
    return records;
}

std::future<CountDownManager::Records> CountDownManager::readInBackground(const QString& filePath)
{
    // Runs readFile() on its own thread; it touches no manager state, so it can run before the
    // manager exists.
    return std::async(std::launch::async, &CountDownManager::readFile, filePath);
}

void CountDownManager::load()
{
    take(readFile(filePath()));
}

void CountDownManager::take(Records records)
{
    // The store learns what the read found before the items are taken.
    m_store->finishLoad(records.whole);
    m_items = std::move(records.items);
    // Replaced uuids exist only in memory until saved, so a save is scheduled.
    if (giveUniqueUuids(m_items))
        scheduleSave();
}

void CountDownManager::scheduleSave()
{
    // Marked pending even while the timer runs, so a change made before it fires is still written.
    m_pending = true;
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

void CountDownManager::flush()
{
    if (hasPendingSave())
        save();
}

bool CountDownManager::save()
{
    // Stopped so that an explicit save or flush leaves no timer to write again.
    m_saveTimer.stop();
    // m_pending stays true when the store's save fails, so the next flush() tries again.
    m_pending = !m_store->save([this](QSettings& settings) {
        // The size is given so that an emptied list is written as size 0.
        settings.beginWriteArray(kArrayName, m_items.size());
        for (int i = 0; i < m_items.size(); ++i) {
            // QSettings writes index i as entry i+1, the 1-based numbers readRecords() accepts.
            settings.setArrayIndex(i);
            m_items.at(i).writeTo(settings);
        }
        settings.endArray();
    });
    return !m_pending;
}
