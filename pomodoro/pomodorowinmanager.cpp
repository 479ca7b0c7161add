/*
 * Keeps one PomodoroWidgetWin per pomodoro uuid in m_windows, driven by the store's notices that
 * the constructor connects. createWindow builds a window, wires its two signals, sets up its
 * automatic start, applies the record and shows or hides it by the stored winShow flag. Updates
 * re-apply the record in place, except when the display level changed: then the window is
 * destroyed and built again. Deadline notices from the windows come back through onDeadlineNotice,
 * which turns them into a sound, a pop-up request or both.
 */
#include "pomodorowinmanager.h"

#include "pomodoroitem.h"
#include "pomodorolog.h"
#include "pomodoromanager.h"
#include "pomodorowidgetwin.h"
#include "screenareas.h"

#include <QCoreApplication>
#include <QDir>
#include <QSoundEffect>
#include <QUrl>

PomodoroWinManager::PomodoroWinManager(PomodoroManager* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    connect(m_store, &PomodoroManager::noticeNewItem, this, &PomodoroWinManager::handleNewItem);
    connect(m_store, &PomodoroManager::noticeDeleteItem, this, &PomodoroWinManager::handleDeleteItem);
    connect(m_store, &PomodoroManager::noticeUpdateItem, this, &PomodoroWinManager::handleUpdateItem);
    connect(m_store, &PomodoroManager::noticeShowItem, this, &PomodoroWinManager::handleShowItem);
    connect(m_store, &PomodoroManager::noticeAddTask, this, &PomodoroWinManager::handleNewTask);
    connect(m_store, &PomodoroManager::noticeDeleteTask, this, &PomodoroWinManager::handleDeleteTask);
    connect(m_store, &PomodoroManager::noticeUpdateTask, this, &PomodoroWinManager::handleUpdateTask);
}

PomodoroWinManager::~PomodoroWinManager()
{
    // The windows are built without a parent, so the manager deletes them; m_sound stays null
    // until the first sound, and deleting null does nothing.
    qDeleteAll(m_windows);
    delete m_sound;
}

void PomodoroWinManager::createWindow(const QString& uuid)
{
    // A second call for the same uuid does nothing, so loadAllItem and handleNewItem never build
    // two windows for one pomodoro.
    if (m_windows.contains(uuid)) {
        qCDebug(lcPomodoro) << "PomodoroWinManager exist. uuid:" << uuid;
        return;
    }
    // The clock is handed over at construction, so setClock only reaches windows built after it.
    auto* win = new PomodoroWidgetWin(m_store, uuid, nullptr, m_clock);
    connect(win, &PomodoroWidgetWin::deadlineNotice, this, &PomodoroWinManager::onDeadlineNotice);
    connect(win, &PomodoroWidgetWin::deleteCountdown, this, &PomodoroWinManager::deletePomodoro);
    m_windows.insert(uuid, win);
    // applyRecord(true) also applies the display level; updates in place pass false.
    win->initAutoStart();
    win->applyRecord(true);
    PomodoroItem item;
    // A uuid unknown to the store still gets a window and keeps it, only hidden.
    if (m_store->getItem(uuid, item) && item.winShow)
        win->show();
    else
        win->hide();
    qCDebug(lcPomodoro) << "PomodoroWinManager added. uuid:" << uuid;
}

void PomodoroWinManager::handleNewItem(const QString& uuid)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager add new. uuid:" << uuid;
    PomodoroItem item;
    // Returns for uuids the store lacks or that already have a window, so the placement below only
    // touches a window built just now.
    if (!m_store->getItem(uuid, item) || m_windows.contains(uuid))
        return;
    createWindow(uuid);
    // A new pomodoro gets a free place of its own; stored ones keep theirs.
    PomodoroWidgetWin* win = m_windows.value(uuid);
    // Only a visible new window is placed, inside the injected area or else the primary screen's
    // available area.
    if (win && win->isVisible())
        win->placeAsNew(m_newWindowArea ? m_newWindowArea() : ScreenAreas::primary().available);
}

void PomodoroWinManager::handleDeleteItem(const QString& uuid)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager deleted. uuid:" << uuid;
    // take removes the entry and returns it, or null for an unknown uuid, so a second delete is
    // harmless.
    PomodoroWidgetWin* win = m_windows.take(uuid);
    if (!win)
        return;
    m_windows.remove(uuid);
    win->hide();
    // Until the deferred deletion, nothing comes from the window any more;
    // its timers stop with it.
    disconnect(win, nullptr, this, nullptr);
    // Destruction waits for the event loop, so the window outlives any of its own code still on
    // the call stack.
    win->deleteLater();
    qCDebug(lcPomodoro) << "PomodoroWinManager removed. uuid:" << uuid;
}

void PomodoroWinManager::handleUpdateItem(const QString& uuid)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager update. uuid:" << uuid;
    PomodoroWidgetWin* win = m_windows.value(uuid);
    PomodoroItem item;
    if (!win || !m_store->getItem(uuid, item))
        return;
    // The window's winIndex property holds the level it was built with; for example, shown 0 and
    // stored 1 rebuilds, while equal levels just reschedule the automatic start and re-apply the
    // record.
    const int shownLevel = win->property("winIndex").toInt();
    if (shownLevel == item.winIndex) {
        win->scheduleAutoStart();
        win->applyRecord(false);
        return;
    }
    qCInfo(lcPomodoro) << "Window index changed from" << shownLevel << "to" << item.winIndex
                       << ", recreating window";
    // The delete has already taken the uuid out of m_windows, so createWindow builds again; it
    // skips placeAsNew, so the window opens where stored.
    handleDeleteItem(uuid);
    createWindow(uuid); // at its stored place
}

void PomodoroWinManager::handleShowItem(const QString& uuid)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager show item. uuid:" << uuid;
    PomodoroWidgetWin* win = m_windows.value(uuid);
    PomodoroItem item;
    if (!win || !m_store->getItem(uuid, item))
        return;
    if (item.winShow)
        win->show();
    else
        win->hide();
}

// The task index is not needed here; onTaskAdded takes none.
void PomodoroWinManager::handleNewTask(const QString& uuid, int)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager new item task. uuid:" << uuid;
    if (PomodoroWidgetWin* win = m_windows.value(uuid))
        win->onTaskAdded();
}

void PomodoroWinManager::handleDeleteTask(const QString& uuid, int indexTask)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager delete item task. uuid:" << uuid << ",index:" << indexTask;
    if (PomodoroWidgetWin* win = m_windows.value(uuid))
        win->onTaskRemoved(indexTask);
}

void PomodoroWinManager::handleUpdateTask(const QString& uuid, int indexTask)
{
    qCDebug(lcPomodoro) << "PomodoroWinManager update item task. uuid:" << uuid << ",index:" << indexTask;
    if (PomodoroWidgetWin* win = m_windows.value(uuid))
        win->onTaskUpdated(indexTask);
}

void PomodoroWinManager::loadAllItem()
{
    // Windows open shown or hidden by their stored flag, at their stored places.
    const QList<PomodoroItem*> items = m_store->getAllItems();
    for (const PomodoroItem* item : items)
        createWindow(item->uuid);
}

void PomodoroWinManager::onDeadlineNotice(const QString& uuid, const QString& title, const QString& message)
{
    qCInfo(lcPomodoro) << "show onDeadlineNotice:" << title << ",message:" << message;
    PomodoroItem item;
    // Notices for a pomodoro the store no longer has are dropped; sound and pop-up follow two
    // separate flags, so both may happen.
    if (!m_store->getItem(uuid, item) || item.uuid.isEmpty())
        return;
    if (item.playSound)
        playSound();
    if (item.showPopup)
        emit deadlineNotice(title, message);
}

void PomodoroWinManager::playSound()
{
    // An injected player replaces the built-in sound completely; m_sound is then never made.
    if (m_soundPlayer) {
        m_soundPlayer();
        return;
    }
    // Made once and reused: the sound file lies in a sounds folder next to the executable, played
    // at 0.8 volume.
    if (!m_sound) {
        m_sound = new QSoundEffect;
        m_sound->setSource(QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath())
                                                   .filePath(QStringLiteral("sounds/notification.wav"))));
        m_sound->setVolume(0.8);
    }
    m_sound->play();
}
