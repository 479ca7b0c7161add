/*
 * Test doubles for the desktop-window code. FakeAttachment returns a host handle that tests can
 * set and logs each native reparent request instead of making it. FakeDesktopWin is a
 * DesktopWidgetWin with a label as its body; its settings live in an in-memory record that its
 * save overrides write back to, so later reads see what was saved. It makes protected helpers
 * public for tests, and twoScreens gives a fixed two-monitor layout.
 */
#pragma once

#include "desktopattachment.h"
#include "desktopwidgetwin.h"
#include "screenareas.h"

#include <QLabel>
#include <QVBoxLayout>

// Records the native calls instead of making them.
class FakeAttachment : public DesktopAttachment
{
public:
    // Returned as the desktop icon host; 0 unless a test sets it.
    quintptr host = 0;
    // One (window, parent) pair for each setNativeParent call, in call order.
    QVector<QPair<quintptr, quintptr>> parentCalls;

    quintptr findDesktopIconHost() override { return host; }
    void setNativeParent(quintptr window, quintptr parent) override
    {
        parentCalls.append({window, parent});
    }
    Qt::WindowFlags desktopLevelFlags() const override { return Qt::WindowStaysOnBottomHint; }
};

// A feature window over an in-memory record.
class FakeDesktopWin : public DesktopWidgetWin
{
public:
    explicit FakeDesktopWin(const QString& uuid = QStringLiteral("uuid-1"))
        : DesktopWidgetWin(uuid)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        content = new QLabel(QStringLiteral("内容"), this);
        content->setMinimumSize(120, 80);
        layout->addWidget(content);
        resize(300, 180);
    }

    // Returned by desktopSettings and updated by the save overrides, so a save shows in later
    // reads.
    DesktopWinSettings record;
    // Every saved position in order, repeats included, unlike record, which holds only the last
    // one.
    QVector<QPoint> savedPositions;
    QVector<bool> fullScreenChanges;
    QLabel* content;

    DesktopWinSettings desktopSettings() const override { return record; }

    using DesktopWidgetWin::addToolButton;
    using DesktopWidgetWin::setEdgeHiding;
    using DesktopWidgetWin::setFullScreenButtonEnabled;
    using DesktopWidgetWin::trackPopup;

protected:
    void saveWinPos(const QPoint& pos) override
    {
        savedPositions.append(pos);
        record.winPos = pos;
    }
    void saveAutoShrinkEnabled(bool enabled) override { record.autoShrinkEnabled = enabled; }
    // The auto-shrink item plus three entries that emit signals with this window's uuid; the two
    // hide entries also hide the window.
    QVector<OperationMenuItem> operationMenuItems() override
    {
        return {autoShrinkMenuItem(),
                {QStringLiteral("临时隐藏，重启恢复"),
                 [this] {
                     emit windowShowTmp(uuid(), false);
                     hide();
                 }},
                {QStringLiteral("隐藏倒计时"),
                 [this] {
                     emit windowShowAways(uuid(), false);
                     hide();
                 }},
                {QStringLiteral("删除倒计时"), [this] { emit deleteCountdown(uuid()); }}};
    }
    void fullScreenChanged(bool entered) override { fullScreenChanges.append(entered); }
};

// Two monitors: a primary with a task bar at the bottom and a second one to
// its right.
inline QVector<ScreenArea> twoScreens()
{
    // In each pair the second rectangle leaves out the task bar: 1040 of the primary's 1080 rows,
    // and all of the second screen.
    return {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
            {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};
}
