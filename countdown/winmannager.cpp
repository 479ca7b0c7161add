/*
 * Keeps one WidgetWin per stored countdown, keyed by uuid in m_windows, and follows the store's
 * notices to build, rebuild, show, hide or delete those windows. At startup, startLoading() takes
 * a list of uuids and loadSome() builds windows from it in batches; while m_loading is set, window
 * notices are collected in m_loadNotices rather than given. After the last batch,
 * giveLoadNotices() gives them all at once. Each notice becomes at most one sound, through
 * m_soundPlayer or a lazily made QSoundEffect, plus a deadlineNotice signal.
 */
#include "winmannager.h"

#include "appfiles.h"
#include "countdownlog.h"
#include "countdownmanager.h"
#include "countdowntime.h"
#include "screenareas.h"
#include "widgetwin.h"

#include <QAudioDeviceInfo>
#include <QSoundEffect>

WinMannager::WinMannager(CountDownManager* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    connect(m_store, &CountDownManager::noticeNewItem, this, &WinMannager::handleNewItem);
    connect(m_store, &CountDownManager::noticeDeleteItem, this, &WinMannager::handleDeleteItem);
    connect(m_store, &CountDownManager::noticeUpdateItem, this, &WinMannager::handleUpdateItem);
    connect(m_store, &CountDownManager::noticeShowItem, this, &WinMannager::handleShowItem);
    connect(m_store, &CountDownManager::noticeCountdownStarted, this, &WinMannager::handleCountdownStarted);
}

WinMannager::~WinMannager()
{
    // Only windows still in the map are deleted here; ones taken out by handleDeleteItem() are
    // already queued with deleteLater().
    qDeleteAll(m_windows);
    delete m_sound;
}

QUrl WinMannager::soundSource()
{
    return QUrl::fromLocalFile(AppFiles::notificationSound());
}

void WinMannager::buildWindow(const CountDownItem& item)
{
    // A window already under this uuid would otherwise live on unreachable.
    handleDeleteItem(item.uuid);
    // Title, times, level and saved position are set before applyItem() builds the content; the
    // window is shown only if the record's winShow is set, and enters the map last.
    auto* win = new WidgetWin(m_store, item.uuid, nullptr);
    connect(win, &WidgetWin::deadlineNotice, this, &WinMannager::onDeadlineNotice);
    connect(win, &WidgetWin::windowShowTmp, this, &WinMannager::onWindowShowTmp);
    connect(win, &WidgetWin::windowShowAways, this, &WinMannager::windowShowAways);
    connect(win, &WidgetWin::deleteCountdown, this, &WinMannager::deleteCountdown);
    win->setTitle(item.name);
    // Without hasTimePoint an empty string is passed in place of the stored timePoint.
    win->updateTimes(item.createDate, item.date, item.hasTimePoint ? item.timePoint : QString());
    win->applyWindowIndex(item.winIndex);
    win->moveToSavedPos(item.winPos);
    win->applyItem();
    if (item.winShow)
        win->show();
    m_windows.insert(item.uuid, win);
}

void WinMannager::handleNewItem(const QString& uuid)
{
    const CountDownItem item = m_store->getItem(uuid);
    if (item.uuid.isEmpty())
        return;
    buildWindow(item);
    // A new countdown gets a free place of its own; stored ones keep theirs.
    WidgetWin* win = m_windows.value(uuid);
    // Placement happens only for a visible window; m_newWindowArea, when set, replaces the primary
    // screen's available area.
    if (win && win->isVisible())
        win->placeAsNew(m_newWindowArea ? m_newWindowArea() : ScreenAreas::primary().available);
}

void WinMannager::handleDeleteItem(const QString& uuid)
{
    // take() removes the entry, so a second call for the same uuid finds nothing and returns.
    WidgetWin* win = m_windows.take(uuid);
    if (!win)
        return;
    win->hide();
    win->stopWorkdayRequest();
    // Until the deferred deletion, nothing reaches the window or comes from it.
    disconnect(m_store, nullptr, win, nullptr);
    disconnect(win, nullptr, this, nullptr);
    win->deleteLater();
}

void WinMannager::handleUpdateItem(const QString& uuid)
{
    WidgetWin* win = m_windows.value(uuid);
    const CountDownItem item = m_store->getItem(uuid);
    if (!win) {
        // A stored record: its window opens where the record says.
        if (!item.uuid.isEmpty())
            buildWindow(item);
        return;
    }
    qCInfo(lcCountdown) << "handleUpdateItem:" << uuid;
    // The window's "winIndex" property holds the level it was built with; a different stored level
    // is not applied in place but by building a new window.
    const int shownLevel = win->property("winIndex").toInt();
    if (shownLevel != item.winIndex) {
        qCInfo(lcCountdown) << "Window index changed from" << shownLevel << "to" << item.winIndex
                            << ", recreating window";
        handleDeleteItem(uuid);
        buildWindow(item);
        win = m_windows.value(uuid);
        if (!win)
            return;
    }
    win->applyItem();
    // Visibility is then made to follow the record's winShow.
    handleShowItem(uuid);
}

void WinMannager::handleShowItem(const QString& uuid)
{
    const CountDownItem item = m_store->getItem(uuid);
    WidgetWin* win = m_windows.value(uuid);
    if (!win)
        return;
    if (item.winShow)
        win->show();
    else
        win->hide();
}

void WinMannager::handleCountdownStarted(const QString& uuid)
{
    qCInfo(lcCountdown) << "countdown started:" << uuid;
    if (WidgetWin* win = m_windows.value(uuid))
        win->applyItem();
}

void WinMannager::loadAllItem()
{
    startLoading();
    // Asking for every remaining uuid builds them all in one call, which returns false, so the
    // loop body never runs twice.
    while (loadSome(m_toLoad.size())) { }
}

void WinMannager::startLoading()
{
    m_loading = true;
    m_loadNotices.clear();
    m_toLoad.clear();
    m_loaded.clear();
    // Only the uuids are kept; each record is read again when its window is built.
    const QList<CountDownItem> items = m_store->getAll();
    for (const CountDownItem& item : items)
        m_toLoad.append(item.uuid);
}

bool WinMannager::loadSome(int count)
{
    if (!m_loading)
        return false;
    // Only built windows count toward the batch. For example, with count 2 and the list [a, gone,
    // b, c], a and b are built, c is left, and true is returned.
    for (int built = 0; built < count && !m_toLoad.isEmpty();) {
        // Read now: the record may have changed or gone since the load began.
        const CountDownItem item = m_store->getItem(m_toLoad.takeFirst());
        if (item.uuid.isEmpty())
            continue;
        buildWindow(item);
        m_loaded.append(item.uuid);
        ++built;
    }
    // True tells the caller that uuids remain and loadSome() must be called again.
    if (!m_toLoad.isEmpty())
        return true;
    // A custom start that passed while the program was closed is recorded
    // as if the program had run.
    const QDateTime current = m_store->now();
    for (const QString& uuid : qAsConst(m_loaded)) {
        const CountDownItem item = m_store->getItem(uuid);
        const QDateTime start = CountDownTime::pendingCustomStart(item);
        if (item.uuid.isEmpty() || !start.isValid() || start > current)
            continue;
        // The start notice goes to m_loadNotices, not straight out, because m_loading is still
        // true here.
        m_store->start(item.uuid);
        m_loadNotices.append({item.uuid, QStringLiteral("倒计时开始"),
                              QStringLiteral("【%1】已到达开始时间！").arg(item.name)});
    }
    m_loaded.clear();
    // Cleared before the notices are given, so notices arriving later take the direct path in
    // onDeadlineNotice().
    m_loading = false;
    giveLoadNotices();
    return false;
}

void WinMannager::giveLoadNotices()
{
    // The queue is copied and emptied before it is worked through.
    const QList<Notice> notices = m_loadNotices;
    m_loadNotices.clear();
    bool sound = false;
    QList<Notice> popups;
    QStringList ended;
    int started = 0;
    for (const Notice& notice : notices) {
        const CountDownItem item = m_store->getItem(notice.uuid);
        if (item.uuid.isEmpty())
            continue;
        // One sound plays if any noticed record wants it, including records that show no popup.
        sound = sound || item.playSound;
        if (!item.showPopup)
            continue;
        popups.append(notice);
        // Start notices are told apart from end notices only by their title text.
        if (notice.title == QStringLiteral("倒计时开始"))
            ++started;
        else
            ended.append(QStringLiteral("【%1】").arg(item.name));
    }
    if (sound)
        playSound();
    // A single popup is given as it is; two or more become one "重要时刻" notice. For example, 5 ended
    // and 2 started give a line with the count, the first three names and "等", then a line with 2.
    if (popups.size() == 1)
        emit deadlineNotice(popups.first().title, popups.first().message);
    if (popups.size() < 2)
        return;
    constexpr int kNamed = 3;
    QStringList lines;
    if (!ended.isEmpty()) {
        // One pass over the text: a title may hold "%1" itself.
        lines << QStringLiteral("%1个倒计时已结束：%2%3")
                     .arg(QString::number(ended.size()), ended.mid(0, kNamed).join(QString()),
                          ended.size() > kNamed ? QStringLiteral("等") : QString());
    }
    if (started > 0)
        lines << QStringLiteral("%1个倒计时已到达开始时间。").arg(started);
    emit deadlineNotice(QStringLiteral("重要时刻"), lines.join(QLatin1Char('\n')));
}

void WinMannager::onDeadlineNotice(const QString& uuid, const QString& title, const QString& message)
{
    qCInfo(lcCountdown) << "show onDeadlineNotice:" << title << ",message:" << message;
    const CountDownItem item = m_store->getItem(uuid);
    if (item.uuid.isEmpty())
        return;
    // During loading the notice is kept with its uuid; giveLoadNotices() reads the record again
    // and drops it if the record is gone.
    if (m_loading) {
        m_loadNotices.append({uuid, title, message});
        return;
    }
    if (item.playSound)
        playSound();
    if (item.showPopup)
        emit deadlineNotice(title, message);
}

void WinMannager::onWindowShowTmp(const QString& uuid, bool flag)
{
    qCInfo(lcCountdown) << "window hidden:" << uuid;
    if (WidgetWin* win = m_windows.value(uuid))
        win->hide();
    // The signal is passed on even when no window is found for the uuid.
    emit windowShowTmp(uuid, flag);
}

void WinMannager::playSound()
{
    if (m_soundPlayer) {
        m_soundPlayer();
        return;
    }
    // Without an output device a sound effect only fills the log, again and
    // again; the device is looked for at every notice, but missed only once.
    if (!m_sound && QAudioDeviceInfo::defaultOutputDevice().isNull()) {
        if (!m_noSoundDeviceLogged)
            qCWarning(lcCountdown) << "no sound device: notices are given without sound";
        m_noSoundDeviceLogged = true;
        return;
    }
    if (!m_sound) {
        // Made on the first sound that has a device; the destructor deletes it.
        m_sound = new QSoundEffect;
        m_sound->setSource(soundSource());
        m_sound->setVolume(0.8);
    }
    m_sound->play();
}
