#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class Engine;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class QWidget;

// The running program as the snapshots see it: the real Engine, the real
// main window and helpers to put the user interface into a state.
class Session
{
public:
    Session();
    ~Session();

    bool start();

    Engine* engine() const { return m_engine; }
    QQmlApplicationEngine* qml() const { return m_qml; }
    QQuickWindow* mainWindow() const { return m_main; }

    // An item of the main window by objectName (nullptr when missing).
    QQuickItem* find(const QString& objectName) const;
    // The same in any window.
    static QQuickItem* findIn(QQuickWindow* window, const QString& objectName);
    void click(QQuickItem* item);
    void setMain(const char* property, const QVariant& value);
    // Creates QML from text inside the main window (its base URL is
    // qrc:/qml/, so `import "controls"` and `import "dialogs"` work). The
    // object is destroyed by reset(). Popups declared in it find the window.
    QObject* createInMain(const QString& qml);
    // Lets the scene graph draw, animations finish and pop-ups open.
    static void settle(int ms = 350);
    // Destroyed by reset(), the last kept first (windows before their stores).
    void keep(QObject* object);
    // Back to the start state: countdown page, nothing open.
    void reset();

private:
    QQmlApplicationEngine* m_qml = nullptr;
    Engine* m_engine = nullptr;
    QPointer<QQuickWindow> m_main;
    std::vector<QPointer<QObject>> m_temporaries;
};

// One picture: a name (the file is NAME@<scale>x.png) and the steps that
// put the interface into the state; they return the window to grab, a QML
// window (prepare) or a desktop widget window (widget).
struct Shot
{
    QString name;
    QString description;
    std::function<QQuickWindow*(Session&)> prepare;
    std::function<QWidget*(Session&)> widget = nullptr;
    // Full screen on the small offscreen screen means nothing at scale 2.
    bool scale1Only = false;
};

// Every picture, in order. Add later pages, dialogs and desktop windows here.
const std::vector<Shot>& allShots();
// The countdown page, its editor and templates (countdownshots.cpp).
std::vector<Shot> countdownShots();
// The countdown desktop window (countdownwindowshots.cpp).
std::vector<Shot> countdownWindowShots();
// The pomodoro page, its editors and desktop window (pomodoroshots.cpp).
std::vector<Shot> pomodoroShots();
