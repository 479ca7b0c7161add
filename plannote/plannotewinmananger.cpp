/*
 * Keeps at most one plan-note window alive and matches it to the settings. createWin() hides the
 * old window and schedules it for deletion, builds a new one, applies all settings and shows or
 * hides it. showWin() reuses the existing window unless its winIndex property differs from the
 * configured display level, in which case it rebuilds.
 */
#include "plannotewinmananger.h"

#include "plannotecommon.h"
#include "plannotewidgetwin.h"
#include "screenareas.h"

#include <QDebug>

PlanNoteWinMananger::PlanNoteWinMananger(PlanNoteMananger* store, PlanNoteCommon* settings, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
{ }

PlanNoteWinMananger::~PlanNoteWinMananger()
{
    delete m_window;
}

void PlanNoteWinMananger::createAtStartup()
{
    if (m_settings && m_settings->desktopDisplay())
        createWin();
}

void PlanNoteWinMananger::createWin()
{
    // A second window would show the same day twice; the old one goes.
    if (m_window) {
        m_window->hide();
        // Deleted once control returns to the event loop; m_window is reassigned right after, so
        // it no longer tracks the old window.
        m_window->deleteLater();
    }
    m_window = new PlanNoteWidgetWin(m_store, m_settings, nullptr);
    m_window->applySettings(true);
    if (m_settings && m_settings->desktopDisplay()) {
        m_window->show();
        // The first time, a free place rather than the screen's corner.
        if (!m_settings->hasWinPos())
            m_window->placeAsNew(m_newWindowArea ? m_newWindowArea() : ScreenAreas::primary().available);
    } else {
        m_window->hide();
    }
    qDebug() << "PlanNoteWinMananger create.";
}

void PlanNoteWinMananger::showWin()
{
    if (!m_window) {
        createWin();
        return;
    }
    const int level = m_settings ? m_settings->displayLevel() : 0;
    // A window without a winIndex property reads 0, which matches the level 0 used when there are
    // no settings.
    const int shown = m_window->property("winIndex").toInt();
    if (shown == level) {
        m_window->applySettings(false);
        if (m_settings && m_settings->desktopDisplay())
            m_window->show();
        else
            m_window->hide();
        return;
    }
    qInfo() << "Window index changed from" << shown << "to" << level << ", recreating window";
    createWin();
}

PlanNoteWidgetWin* PlanNoteWinMananger::window() const
{
    return m_window;
}
