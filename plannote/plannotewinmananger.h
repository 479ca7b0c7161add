#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class PlanNoteCommon;
class PlanNoteMananger;
class PlanNoteWidgetWin;

// Owns the one plan-note desktop window: creates it when the desktop
// display is on, and brings it in line with the settings when they change.
class PlanNoteWinMananger : public QObject
{
    Q_OBJECT
public:
    PlanNoteWinMananger(PlanNoteMananger* store, PlanNoteCommon* settings, QObject* parent = nullptr);
    ~PlanNoteWinMananger() override;

    using AreaSource = std::function<QRect()>;

    // Start-up: a window only when the desktop display is on.
    void createAtStartup();
    // The screen area a window that has never had a place opens on (the
    // main window's screen); the primary screen without one.
    void setNewWindowArea(AreaSource area) { m_newWindowArea = std::move(area); }
    PlanNoteWidgetWin* window() const;

public slots:
    void showWin();
    void createWin();

private:
    PlanNoteMananger* m_store;
    PlanNoteCommon* m_settings;
    // No parent; replaced windows go by deleteLater.
    QPointer<PlanNoteWidgetWin> m_window;
    AreaSource m_newWindowArea;
};
