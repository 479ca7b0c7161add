#include "winmannager.h"

#include "countdownlog.h"
#include "countdownmanager.h"
#include "screenareas.h"
#include "widgetwin.h"

#include <QCoreApplication>
#include <QDir>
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
    qDeleteAll(m_windows);
    delete m_sound;
}

QUrl WinMannager::soundSource()
{
    return QUrl::fromLocalFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sounds/notification.wav")));
}

void WinMannager::buildWindow(const CountDownItem& item)
{
    // A window already under this uuid would otherwise live on unreachable.
    handleDeleteItem(item.uuid);
    auto* win = new WidgetWin(m_store, item.uuid, nullptr);
    connect(win, &WidgetWin::deadlineNotice, this, &WinMannager::onDeadlineNotice);
    connect(win, &WidgetWin::windowShowTmp, this, &WinMannager::onWindowShowTmp);
    connect(win, &WidgetWin::windowShowAways, this, &WinMannager::windowShowAways);
    connect(win, &WidgetWin::deleteCountdown, this, &WinMannager::deleteCountdown);
    win->setTitle(item.name);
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
    if (win && win->isVisible())
        win->placeAsNew(m_newWindowArea ? m_newWindowArea() : ScreenAreas::primary().available);
}

void WinMannager::handleDeleteItem(const QString& uuid)
{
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
    const QList<CountDownItem> items = m_store->getAll();
    for (const CountDownItem& item : items)
        buildWindow(item);
}

void WinMannager::onDeadlineNotice(const QString& uuid, const QString& title, const QString& message)
{
    qCInfo(lcCountdown) << "show onDeadlineNotice:" << title << ",message:" << message;
    const CountDownItem item = m_store->getItem(uuid);
    if (item.uuid.isEmpty())
        return;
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
    emit windowShowTmp(uuid, flag);
}

void WinMannager::playSound()
{
    if (m_soundPlayer) {
        m_soundPlayer();
        return;
    }
    if (!m_sound) {
        m_sound = new QSoundEffect;
        m_sound->setSource(soundSource());
        m_sound->setVolume(0.8);
    }
    m_sound->play();
}
