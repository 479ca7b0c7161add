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
class MessageTipWin;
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
    ThemeObject* theme() const { return m_theme; }
    TrayManager* trayManager() const { return m_trayManager; }
    UiUtil* uiUtil() const { return m_uiUtil; }
    CountDownManager* countDownManager() const { return m_countDownManager; }
    CountdownEditorHelper* countdownEditor() const { return m_countdownEditor; }
    CountdownTemplates* countdownTemplates() const { return m_countdownTemplates; }
    WinMannager* winManager() const { return m_winManager; }

private slots:
    void onScreenDpiChanged(double dpi);

private:
    // Tray, notice window and desktop windows, in this order.
    QList<StartupStages::Step> windowSteps(QQmlApplicationEngine* qmlEngine, int windowsPerStep);

    // Never deleted: QML holds them until the process ends, which releases
    // them; destroying Engine leaves them alone.
    ThemeObject* m_theme = nullptr;
    AppLifeCycle* m_appLifeCycle = nullptr;
    CountDownManager* m_countDownManager = nullptr;
    CountDownListModel* m_countDownListModel = nullptr;
    TrayManager* m_trayManager = nullptr;
    MessageTipWin* m_messageTipWin = nullptr;
    WinMannager* m_winManager = nullptr;
    ChineseCalendar* m_chineseCalendar = nullptr;
    UiUtil* m_uiUtil = nullptr;
    CountdownEditorHelper* m_countdownEditor = nullptr;
    CountdownTemplates* m_countdownTemplates = nullptr;
    StartupStages* m_startupStages = nullptr; // child
};
