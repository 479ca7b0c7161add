#pragma once

#include <QObject>

// The main window's view of the application's life: whether to show it at
// start, the request to show it again, quitting, and the version.
class AppLifeCycle : public QObject
{
    Q_OBJECT
public:
    explicit AppLifeCycle(QObject* parent = nullptr);

    Q_INVOKABLE void setInitShowMain(bool show);
    Q_INVOKABLE bool initShowMain() const { return m_initShowMain; }
    Q_INVOKABLE void quit();
    Q_INVOKABLE QString getVersion() const;

signals:
    void showWin();

private:
    bool m_initShowMain = true;
};
