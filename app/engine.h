#pragma once

#include <QList>
#include <QObject>

#include "startupstages.h"

class QQmlApplicationEngine;
class AppLifeCycle;
class ChineseCalendar;
class CountDownListModel;
class CountDownManager;
class CountdownEditorHelper;
class CountdownTemplates;
class DesktopNotifier;
class MessageTipWin;
class PomodoroListModel;
class PomodoroManager;
class PomodoroTaskListModel;
class PlanNoteCategoryListModel;
class PlanNoteCommon;
class PlanNoteListModel;
class PlanNoteMananger;
class PlanNoteWinMananger;
class PomodoroWinManager;
class StoreNotifier;
class ThemeObject;
class TrayManager;
class UiUtil;
class WinMannager;

// Creates the program's long-lived objects, wires them together and
// publishes them to QML, in three phases: construction, init() before the
// main QML file loads, createWindows() after it has loaded.
class Engine : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kProductId = "5e0b7d2a9c4f41e8b3a6d0f7c2e9a514";

    explicit Engine(QObject* parent = nullptr);

    void init(QQmlApplicationEngine* qmlEngine);
    void createWindows(QQmlApplicationEngine* qmlEngine);
    // The same, in the same order, after the main window's first frame and
    // a few windows per turn of the event loop, so the window shows first.
    void createWindowsAfterFirstFrame(QQmlApplicationEngine* qmlEngine);
    StartupStages* startupStages() const { return m_startupStages; }

    AppLifeCycle* appLifeCycle() const { return m_appLifeCycle; }
    MessageTipWin* messageTipWin() const { return m_messageTipWin; }
    DesktopNotifier* desktopNotifier() const { return m_desktopNotifier; }
    ThemeObject* theme() const { return m_theme; }
    TrayManager* trayManager() const { return m_trayManager; }
    UiUtil* uiUtil() const { return m_uiUtil; }
    CountDownManager* countDownManager() const { return m_countDownManager; }
    CountdownEditorHelper* countdownEditor() const { return m_countdownEditor; }
    CountdownTemplates* countdownTemplates() const { return m_countdownTemplates; }
    WinMannager* winManager() const { return m_winManager; }
    PomodoroManager* pomodoroManager() const { return m_pomodoroManager; }
    PomodoroWinManager* pomodoroWinManager() const { return m_pomodoroWinManager; }
    CountDownListModel* countDownListModel() const { return m_countDownListModel; }
    PomodoroListModel* pomodoroListModel() const { return m_pomodoroListModel; }
    PomodoroTaskListModel* pomodoroTaskListModel() const { return m_pomodoroTaskListModel; }
    PlanNoteCommon* planNoteSettings() const { return m_planNoteCommon; }
    PlanNoteMananger* planNoteManager() const { return m_planNoteManager; }
    PlanNoteWinMananger* planNoteWinMananger() const { return m_planNoteWinMananger; }
    // Every store with a SafeIniStore is watched by it: its failures reach the notice window.
    StoreNotifier* storeNotifier() const { return m_storeNotifier; }

private slots:
    void onScreenDpiChanged(double dpi);

private:
    // Tray, notice window and desktop windows, in this order.
    QList<StartupStages::Step> windowSteps(QQmlApplicationEngine* qmlEngine, int windowsPerStep);
    // Opens the plan database, loads the categories, builds the plan window.
    void initPlanNotes();

    // Never deleted: QML holds them until the process ends, which releases
    // them; destroying Engine leaves them alone.
    ThemeObject* m_theme = nullptr;
    AppLifeCycle* m_appLifeCycle = nullptr;
    CountDownManager* m_countDownManager = nullptr;
    CountDownListModel* m_countDownListModel = nullptr;
    PomodoroManager* m_pomodoroManager = nullptr;
    PomodoroListModel* m_pomodoroListModel = nullptr;
    PomodoroTaskListModel* m_pomodoroTaskListModel = nullptr;
    PomodoroWinManager* m_pomodoroWinManager = nullptr;
    TrayManager* m_trayManager = nullptr;
    MessageTipWin* m_messageTipWin = nullptr;
    DesktopNotifier* m_desktopNotifier = nullptr;
    WinMannager* m_winManager = nullptr;
    ChineseCalendar* m_chineseCalendar = nullptr;
    PlanNoteCommon* m_planNoteCommon = nullptr;
    PlanNoteMananger* m_planNoteManager = nullptr;
    PlanNoteCategoryListModel* m_planNoteCategoryListModel = nullptr;
    PlanNoteListModel* m_planNoteListModel = nullptr;
    PlanNoteWinMananger* m_planNoteWinMananger = nullptr;
    UiUtil* m_uiUtil = nullptr;
    CountdownEditorHelper* m_countdownEditor = nullptr;
    CountdownTemplates* m_countdownTemplates = nullptr;
    StoreNotifier* m_storeNotifier = nullptr; // child
    StartupStages* m_startupStages = nullptr; // child
};
