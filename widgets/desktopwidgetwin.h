#pragma once

#include "customwidgetdialog.h" // operationMenu() converts the QPointer inline
#include "operationmenu.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class DesktopAttachment;
class QPainter;
class QTimer;
class QToolButton;
class SimpleToolTip;
struct ScreenArea;

// What the frame reads from the record its window shows.
struct DesktopWinSettings
{
    int winIndex = 2;
    QPoint winPos;
    bool winShow = true;
    bool autoShrinkEnabled = false;
    QString backgroundColor;
    int backgroundOpacity = 12;
};

// The frame shared by the countdown, pomodoro and plan-note desktop windows:
// frameless translucent top-level window, display levels, dragging with edge
// snapping, hiding at a screen edge when idle, tool buttons with tooltips, the
// operation menu, full screen and the rounded background. A feature window
// derives from it and implements the hooks below over its own store.
class DesktopWidgetWin : public QWidget
{
    Q_OBJECT
public:
    // How the window hides at an edge: Collapse asks for a 10 px extent (the
    // layout's minimum wins), Slide keeps the size and moves out of sight.
    enum class EdgeHiding { Collapse, Slide };

    explicit DesktopWidgetWin(const QString& uuid, QWidget* parent = nullptr);
    ~DesktopWidgetWin() override;

    QString uuid() const { return m_uuid; }
    // The record's current display settings.
    virtual DesktopWinSettings desktopSettings() const = 0;

    void applyWindowIndex(int level);
    void moveToSavedPos(const QPoint& pos);
    // applyWindowIndex and moveToSavedPos with the record's values.
    void applySavedPlacement();
    // A new window: moves it to a place on `area` (the available area of the
    // main window's screen) that overlaps no other visible desktop window of
    // the program, or cascades when there is none, and saves that position.
    QPoint placeAsNew(const QRect& area);

    // Not owned; the platform's own attachment unless set.
    void setDesktopAttachment(DesktopAttachment* attachment);

    bool inFullScreen() const { return m_isFullScreen; }
    bool isHiddenAtEdge() const { return m_hiddenAtEdge; }
    QTimer* idleTimer() const { return m_idleTimer; }
    SimpleToolTip* toolTip() const;
    CustomWidgetDialog* operationMenu() const { return m_menu; }
    QToolButton* fullScreenButton() const { return m_fullScreenButton; }
    QToolButton* menuButton() const { return m_menuButton; }

public slots:
    void toggleFullScreen();
    void showOperationMenu();
    // The same menu with its top-right corner at `globalPos` (a right click).
    void showOperationMenuAt(const QPoint& globalPos);
    void shrinkToEdge();

signals:
    void windowShowTmp(QString uuid, bool flag);
    void windowShowAways(QString uuid, bool flag);
    void deleteCountdown(QString uuid);

protected:
    // Store operations; they save without notifying.
    virtual void saveWinPos(const QPoint& pos) = 0;
    virtual void saveAutoShrinkEnabled(bool enabled) = 0;
    // The operation menu's items, in order, built each time it opens.
    virtual QVector<OperationMenuItem> operationMenuItems() = 0;
    // After the frame entered or left full screen: the feature re-lays out.
    virtual void fullScreenChanged(bool entered);

    // "开启/关闭桌面贴边隐藏", shared by every window's menu.
    OperationMenuItem autoShrinkMenuItem();

    void setEdgeHiding(EdgeHiding hiding) { m_edgeHiding = hiding; }
    void setDiagonalFullScreenGradient(bool diagonal) { m_diagonalGradient = diagonal; }
    // Windows without full screen hide the button and never offer it.
    void setFullScreenButtonEnabled(bool enabled);
    // A 32 × 32 tool button in the row at the top right, left of the others.
    QToolButton* addToolButton(const QString& icon, int iconSize, int hoverRadius,
                               std::function<QString()> tip);
    // Shows tip() in the shared tooltip while the mouse is over widget.
    void addToolTip(QWidget* widget, std::function<QString()> tip);
    // A pop-up of the feature (besides the operation menu) that closes, like
    // the menu, on a press outside it and when the program loses activation.
    void trackPopup(CustomWidgetDialog* popup);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct TipTarget
    {
        QPointer<QWidget> widget; // a target may go before the window
        std::function<QString()> tip;
    };
    void layoutToolButtons();
    void watchPresses(bool watch);
    // Watches presses while the menu or a tracked pop-up is shown.
    void updatePressWatch();
    // The rounded background in `color`, within `dirty`.
    void paintBackground(QPainter& painter, const QRect& asked, const QColor& color);
    // Never wider than the available width of the window's screen, so its
    // buttons stay reachable.
    void capWidthToScreen();
    void snapAndClamp();
    void closeMenuOnOutsidePress(QObject* watched, QEvent* event);
    static void closePopupOnOutsidePress(CustomWidgetDialog* popup, QObject* watched, QEvent* event);
    void handleTipEvent(QObject* watched, QEvent* event);
    QRect edgeHiddenGeometry(const QRect& frame, const ScreenArea& screen, int* edge) const;

    QString m_uuid;
    DesktopAttachment* m_attachment;

    bool m_isFullScreen = false;
    QRect m_normalGeometry;
    bool m_hiddenAtEdge = false;
    QRect m_preHideGeometry;
    EdgeHiding m_edgeHiding = EdgeHiding::Collapse;
    bool m_diagonalGradient = false;
    bool m_fullScreenEnabled = true;

    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_frameOrigin;

    QTimer* m_idleTimer;
    SimpleToolTip* m_toolTip = nullptr;
    bool m_watchingPresses = false;
    QToolButton* m_fullScreenButton;
    QToolButton* m_menuButton;
    QVector<QToolButton*> m_toolButtons; // right to left
    QVector<TipTarget> m_tipTargets;
    QPointer<CustomWidgetDialog> m_menu;
    QVector<QPointer<CustomWidgetDialog>> m_popups;
};
