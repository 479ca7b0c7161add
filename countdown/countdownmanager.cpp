#include "countdownmanager.h"

#include "countdownlog.h"
#include "countdowntime.h"
#include "objectpool.h"
#include "settings.h"
#include "util.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace {
const QString kArrayName = QStringLiteral("CountDowns");
const QString kFormat = QString::fromLatin1(CountDownItem::kDateTimeFormat);

QDateTime parseMoment(const QString& text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kFormat);
}

// Type 0 starts at createDate, type 1 at the custom start once it is due
// (at once without one), type 2 and unknown types by hand.
void applyStartRule(CountDownItem& item, const QDateTime& now)
{
    item.isStarted = false;
    item.startDateTime.clear();
    if (item.startTimeType == 0) {
        item.isStarted = true;
        item.startDateTime = item.createDate;
    } else if (item.startTimeType == 1) {
        if (item.customStartDate.isEmpty()) {
            item.isStarted = true;
            item.startDateTime = now.toString(kFormat);
        } else {
            const QDateTime customStart = parseMoment(item.customStartDate);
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
    item.displayModes = displayModes.isEmpty() ? QStringList { QStringLiteral("0") } : displayModes;
    item.fontFamily = fontFamily;
    item.customFontPath = customFontPath;
    item.backgroundColor = backgroundColor;
    item.backgroundOpacity = backgroundOpacity;
    item.endTimeType = endTimeType;
    item.durationSeconds = durationSeconds;
    applyStartRule(item, now);
    // An ended countdown edited only in name or looks has been told already;
    // the end notice is due again only when the end moved ahead of now.
    const QDateTime end
        = CountDownTime::target(item, item.date, item.hasTimePoint ? item.timePoint : QString(), now);
    if (!end.isValid() || end > now)
        item.noticed = false;
}

// A hand-edited "size" far beyond the entries present would otherwise
// create that many empty records. Called inside the array.
int plausibleArraySize(QSettings& settings, int size)
{
    constexpr int kLargeArray = 10000;
    if (size <= kLargeArray)
        return size;
    int highest = 0;
    const QStringList entries = settings.childGroups();
    for (const QString& entry : entries)
        highest = qMax(highest, entry.toInt());
    return qMin(size, highest);
}

// QSettings writes one line per key (line breaks in values are escaped) and
// sorts "size" after the numbered keys, so a whole file has a known line
// count and ends with the size line.
bool isWholeRecordsText(const QByteArray& text, int count)
{
    if (!text.startsWith('[' + kArrayName.toLatin1() + ']') || !text.endsWith('\n'))
        return false;
    const QByteArray sizeLine = "\nsize=" + QByteArray::number(count);
    const int end = text.size() - (text.endsWith("\r\n") ? 2 : 1);
    return text.lastIndexOf(sizeLine) == end - sizeLine.size()
        && text.count('\n') == CountDownItem::kStoredKeyCount * count + 2;
}
} // namespace

CountDownManager::CountDownManager(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
    , m_clock(&QDateTime::currentDateTime)
{
    const QSharedPointer<Settings> settings = ObjectPool::instance()->settings();
    if (settings->isFirstRun())
        settings->setIsFirstRun(false);
    load();
}

void CountDownManager::setClock(Clock clock)
{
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
    return index < 0 ? nullptr : &m_items[index];
}

void CountDownManager::saveAndAnnounce(void (CountDownManager::*notice)(const QString&), const QString& uuid)
{
    save();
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
    item.winPos = QPoint(Util::getPrimaryScreenSize().width() / 2, 10);

    m_items.prepend(item);
    save();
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
    save();
    emit noticeUpdateItem(uuid);
}

void CountDownManager::deleteItem(const QString& uuid)
{
    const int index = indexOf(uuid);
    if (index < 0)
        return;
    m_items.removeAt(index);
    save();
    emit noticeDeleteItem(uuid);
}

CountDownItem CountDownManager::getItem(const QString& uuid) const
{
    const int index = indexOf(uuid);
    return index < 0 ? CountDownItem() : m_items.at(index);
}

void CountDownManager::showItem(const QString& uuid, bool show)
{
    if (CountDownItem* item = find(uuid)) {
        item->winShow = show;
        save();
    }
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
        save();
        emit noticeNoticed(uuid, noticed);
    }
}

void CountDownManager::setWinPos(const QString& uuid, const QPoint& pos)
{
    if (CountDownItem* item = find(uuid)) {
        item->winPos = pos;
        save();
    }
}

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
        save();
    }
}

void CountDownManager::setAutoShrinkEnabled(const QString& uuid, bool enabled)
{
    if (CountDownItem* item = find(uuid)) {
        item->autoShrinkEnabled = enabled;
        save();
    }
}

void CountDownManager::refreshItem(const QString& uuid)
{
    if (!find(uuid))
        return;
    save();
    emit noticeUpdateItem(uuid);
}

void CountDownManager::load()
{
    m_items.clear();
    {
        QSettings settings(m_filePath, QSettings::IniFormat);
        const QFileInfo info(m_filePath);
        if (!info.exists() || (settings.status() == QSettings::NoError && info.isFile())) {
            const int size = plausibleArraySize(settings, settings.beginReadArray(kArrayName));
            m_items.reserve(qMax(0, size));
            for (int i = 0; i < size; ++i) {
                settings.setArrayIndex(i);
                m_items.append(CountDownItem::readFrom(settings));
                qCInfo(lcCountdown) << "font size:" << m_items.constLast().fontSize;
                qCInfo(lcCountdown) << "CountDownManager:" << m_items.constLast().winShow;
            }
            settings.endArray();
            return;
        }
    }
    // A file that cannot be read must not be replaced by the next save.
    m_unreadableFileInPlace = !moveUnreadableFileAside();
}

bool CountDownManager::save()
{
    if (m_unreadableFileInPlace) {
        if (!moveUnreadableFileAside())
            return false;
        m_unreadableFileInPlace = false;
    }
    const QByteArray text = recordsText();
    QSaveFile file(m_filePath);
    if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size()
        || !file.flush()) {
        file.cancelWriting();
        qCWarning(lcCountdown) << "cannot write the records file; the change is kept in memory only:"
                               << m_filePath;
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcCountdown) << "cannot replace the records file; the change is kept in memory only:"
                               << m_filePath << file.errorString();
        return false;
    }
    return true;
}

QByteArray CountDownManager::recordsText() const
{
    // QSettings of Qt 5 renames its output over the old file even when a
    // write failed halfway (a short write or a failed last flush goes
    // unnoticed), so it writes to a staging file whose text is checked
    // before it replaces the records file.
    const QString staging = m_filePath + QStringLiteral(".saving");
    QFile::remove(staging);
    bool written = false;
    {
        QSettings settings(staging, QSettings::IniFormat);
        // The size is given so that an emptied list is written as size 0.
        settings.beginWriteArray(kArrayName, m_items.size());
        for (int i = 0; i < m_items.size(); ++i) {
            settings.setArrayIndex(i);
            m_items.at(i).writeTo(settings);
        }
        settings.endArray();
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    QFile file(staging);
    const QByteArray text = written && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return isWholeRecordsText(text, m_items.size()) ? text : QByteArray();
}

bool CountDownManager::moveUnreadableFileAside()
{
    const QFileInfo info(m_filePath);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString base
        = m_filePath + QStringLiteral(".broken-") + now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int i = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++i)
        target = base + QLatin1Char('-') + QString::number(i);
    if (!QDir().rename(m_filePath, target)) {
        qCWarning(lcCountdown)
            << "the records file cannot be read nor moved aside; nothing is written over it:" << m_filePath;
        return false;
    }
    qCWarning(lcCountdown) << "the records file cannot be read; moved it to" << target
                           << "and starting with an empty list";
    return true;
}
