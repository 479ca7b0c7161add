/*
 * Provides the frameless, translucent tool window for desktop countdowns: it paints a rounded
 * background from the stored settings and keeps a right-aligned row of 32 px tool buttons for full
 * screen and an operations menu. It can be dragged, snapped to the edges of the available screen
 * area, switched to full screen, and tucked at an edge after five idle seconds. Its stacking level
 * goes through a DesktopAttachment, which falls back to the platform default. The operation menu
 * and any tracked dialogs are watched through this object's own event filter: an application-wide
 * filter is installed only while one of them is open, to hide it on a press outside, and the same
 * filter moves the tooltips of registered widgets. Settings are read and written only through
 * desktopSettings, saveWinPos and saveAutoShrinkEnabled.
 */
#include "desktopwidgetwin.h"

#include "customwidgetdialog.h"
#include "desktopattachment.h"
#include "freeplacement.h"
#include "hovertoolbutton.h"
#include "iconcache.h"
#include "screenareas.h"
#include "simpletooltip.h"

#include <QApplication>
#include <QDebug>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// When a drag ends within 30 px of an edge of the available area, snapAndClamp pulls the window
// onto that edge.
const int kSnapDistance = 30;
// A window this close to an edge (in px) counts as touching it.
const int kEdgeTolerance = 2;

// These values name the edge behind which shrinkToEdge tucks the window; edgeHiddenGeometry
// reports it through its out parameter.
enum Edge { NoEdge, RightEdge, LeftEdge, TopEdge, BottomEdge };

const QString kFullScreenIcon = QStringLiteral(":/images/fullscreen.svg");
const QString kExitFullScreenIcon = QStringLiteral(":/images/exit_fullscreen.svg");

} // namespace

DesktopWidgetWin::DesktopWidgetWin(const QString& uuid, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_uuid(uuid)
    , m_attachment(DesktopAttachment::platformDefault())
    , m_idleTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);

    // Added first, this button takes slot 0, the rightmost (x = width - 40). Its tip is a
    // function, so the text reflects the full-screen state each time the tip shows.
    m_fullScreenButton = addToolButton(kFullScreenIcon, 24, 12, [this] {
        return m_isFullScreen ? QStringLiteral("退出全屏") : QStringLiteral("全屏显示");
    });
    connect(m_fullScreenButton, &QToolButton::clicked, this, &DesktopWidgetWin::toggleFullScreen);
    m_menuButton = addToolButton(QStringLiteral(":/images/hide.svg"), 20, 10,
                                 [] { return QStringLiteral("隐藏窗口"); });
    connect(m_menuButton, &QToolButton::clicked, this, &DesktopWidgetWin::showOperationMenu);

    // This is a 5 s single shot, restarted on every enter, leave, show and drag end, so five
    // seconds without any of those tucks the window at an edge.
    m_idleTimer->setInterval(5000);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &DesktopWidgetWin::shrinkToEdge);
    m_idleTimer->start();

    // When the application loses activation, open pop-ups are hidden. Their Hide events then reach
    // eventFilter, which turns the press watch off.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    return;
                if (m_menu && m_menu->isVisible())
                    m_menu->hide();
                for (const QPointer<CustomWidgetDialog>& popup : qAsConst(m_popups)) {
                    if (popup && popup->isVisible())
                        popup->hide();
                }
            });
}

DesktopWidgetWin::~DesktopWidgetWin()
{
    // Removes the application-wide filter if a pop-up was still open when the window is destroyed.
    watchPresses(false);
}

SimpleToolTip* DesktopWidgetWin::toolTip() const
{
    // Built on first use: most windows never show a tooltip.
    if (!m_toolTip)
        const_cast<DesktopWidgetWin*>(this)->m_toolTip
            = new SimpleToolTip(const_cast<DesktopWidgetWin*>(this));
    return m_toolTip;
}

void DesktopWidgetWin::watchPresses(bool watch)
{
    // Every press in the program passes this filter, so it is there only
    // while a pop-up of this window is open (to close it on a press outside).
    if (watch == m_watchingPresses)
        return;
    m_watchingPresses = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void DesktopWidgetWin::updatePressWatch()
{
    // The watch is wanted while the menu or any tracked dialog is visible; a dialog that has been
    // deleted reads as null in its QPointer.
    bool open = m_menu && m_menu->isVisible();
    for (const QPointer<CustomWidgetDialog>& popup : qAsConst(m_popups))
        open = open || (popup && popup->isVisible());
    watchPresses(open);
}

void DesktopWidgetWin::setDesktopAttachment(DesktopAttachment* attachment)
{
    // A null argument falls back to the platform default rather than being stored.
    m_attachment = attachment ? attachment : DesktopAttachment::platformDefault();
}

void DesktopWidgetWin::applyWindowIndex(int level)
{
    qInfo() << "set windows index:" << level;
    setProperty("winIndex", level);
    const Qt::WindowFlags flags = windowFlags();
    // Level 0 puts the window at desktop level, with the attachment's flags and without
    // stay-on-top. Level 1 keeps it always on top. Any other level makes it an ordinary window
    // without tool or stacking hints. Changing flags hides a visible window in Qt, so it must be
    // shown again afterwards.
    if (level == 0) {
        setWindowFlags((flags | Qt::Tool | m_attachment->desktopLevelFlags())
                       & ~Qt::WindowStaysOnTopHint);
        // Without an icon host the window stays an unparented tool window.
        if (const quintptr host = m_attachment->findDesktopIconHost())
            m_attachment->setNativeParent(winId(), host);
        return;
    }
    if (level == 1) {
        setWindowFlags((flags | Qt::Tool | Qt::WindowStaysOnTopHint) & ~Qt::WindowStaysOnBottomHint);
    } else {
        const Qt::WindowFlags cleared = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint;
        setWindowFlags((flags & ~cleared) | Qt::Window);
    }
    // A native parent of 0 detaches the window from any desktop icon host that level 0 gave it.
    m_attachment->setNativeParent(winId(), 0);
}

void DesktopWidgetWin::moveToSavedPos(const QPoint& pos)
{
    // If the saved spot lies on no current screen, the window starts at the primary screen's
    // top-left instead.
    move(pos);
    if (!ScreenAreas::intersectsAny(frameGeometry()))
        move(ScreenAreas::primary().geometry.topLeft());
    capWidthToScreen();
}

void DesktopWidgetWin::capWidthToScreen()
{
    // Full screen sets a fixed size of its own, which a maximum width must not override.
    if (m_isFullScreen)
        return;
    // The screen under the window's centre decides the limit; a zero available width leaves the
    // limit as it was.
    const int available = ScreenAreas::at(frameGeometry().center()).available.width();
    if (available > 0)
        setMaximumWidth(available);
}

void DesktopWidgetWin::applySavedPlacement()
{
    const DesktopWinSettings settings = desktopSettings();
    applyWindowIndex(settings.winIndex);
    moveToSavedPos(settings.winPos);
}

QPoint DesktopWidgetWin::placeAsNew(const QRect& area)
{
    // The frames of the other visible desktop windows count as occupied. desktopWindows collects
    // the handles of all desktop windows, this one included, so the second loop does not add them
    // to the windows to avoid.
    QVector<QRect> occupied;
    QSet<QWindow*> desktopWindows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<DesktopWidgetWin*>(widget))
            continue;
        desktopWindows << widget->windowHandle();
        if (widget != this && widget->isVisible())
            occupied << widget->frameGeometry();
    }
    // The program's other windows (the main window above all) are kept clear
    // of where there is room, so a new window is not born hidden under them.
    QVector<QRect> avoid;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (window->isVisible() && !desktopWindows.contains(window)
            && (type == Qt::Window || type == Qt::Dialog))
            avoid << window->frameGeometry();
    }
    // Activating the layout first makes frameGeometry report the size the content needs.
    if (layout())
        layout()->activate();
    const QPoint pos = FreePlacement::find(area, frameGeometry().size(), occupied, avoid);
    move(pos);
    // The chosen spot is saved at once and then returned to the caller.
    saveWinPos(pos);
    return pos;
}

// This empty hook is called at the end of every full-screen switch, with the new state.
void DesktopWidgetWin::fullScreenChanged(bool) {}

OperationMenuItem DesktopWidgetWin::autoShrinkMenuItem()
{
    // The label and the action are fixed when the item is built: the action stores the opposite of
    // the state read at this moment.
    const bool enabled = desktopSettings().autoShrinkEnabled;
    return {enabled ? QStringLiteral("关闭桌面贴边隐藏") : QStringLiteral("开启桌面贴边隐藏"),
            [this, enabled] { saveAutoShrinkEnabled(!enabled); }};
}

void DesktopWidgetWin::setFullScreenButtonEnabled(bool enabled)
{
    m_fullScreenEnabled = enabled;
    // Hiding the button frees its slot, and layoutToolButtons then shifts the remaining buttons to
    // the right.
    m_fullScreenButton->setVisible(enabled);
    layoutToolButtons();
}

QToolButton* DesktopWidgetWin::addToolButton(const QString& icon, int iconSize, int hoverRadius,
                                             std::function<QString()> tip)
{
    auto* button = new HoverToolButton(hoverRadius, this);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(IconCache::icon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    // The button is shown explicitly, because a child added to a window that is already visible
    // stays hidden until shown.
    button->show();
    m_toolButtons.append(button);
    addToolTip(button, std::move(tip));
    layoutToolButtons();
    return button;
}

void DesktopWidgetWin::addToolTip(QWidget* widget, std::function<QString()> tip)
{
    // This object then filters the widget's Enter, Leave and MouseMove events for handleTipEvent.
    m_tipTargets.append({widget, std::move(tip)});
    widget->installEventFilter(this);
}

void DesktopWidgetWin::trackPopup(CustomWidgetDialog* popup)
{
    // Entries whose dialog was deleted are dropped before the new one is added, so the list does
    // not fill with nulls.
    m_popups.removeAll(nullptr);
    m_popups.append(popup);
    // Its showing and hiding switch the watch for presses outside it.
    popup->installEventFilter(this);
    updatePressWatch();
}

void DesktopWidgetWin::layoutToolButtons()
{
    // Slots count from the right: slot 0 sits at x = width - 40 and each following slot 30 px
    // further left, all 8 px from the top. At width 300, the first two buttons sit at x 260 and
    // 230.
    int slot = 0;
    for (QToolButton* button : qAsConst(m_toolButtons)) {
        if (button == m_fullScreenButton && !m_fullScreenEnabled)
            continue;
        button->move(width() - 40 - 30 * slot, 8);
        // Feature content is built after the frame and would cover them.
        button->raise();
        ++slot;
    }
}

void DesktopWidgetWin::toggleFullScreen()
{
    if (!m_fullScreenEnabled)
        return;
    if (!m_isFullScreen) {
        // A window tucked at an edge first gets its full geometry back, so that is the geometry
        // full screen later returns to.
        if (m_hiddenAtEdge) {
            setGeometry(m_preHideGeometry);
            m_hiddenAtEdge = false;
        }
        m_normalGeometry = geometry();
        m_isFullScreen = true;
        m_fullScreenButton->setIcon(IconCache::icon(kExitFullScreenIcon));
        // After showFullScreen, the window gets a fixed size and a move: the full width of its
        // screen, the available height, placed at the available area's top-left.
        showFullScreen();
        // The screen the window is on, as snapping uses, not always the primary one.
        const ScreenArea screen = ScreenAreas::at(m_normalGeometry.center());
        setFixedSize(screen.geometry.width(), screen.available.height());
        move(screen.available.topLeft());
    } else {
        m_isFullScreen = false;
        m_fullScreenButton->setIcon(IconCache::icon(kFullScreenIcon));
        showNormal();
        // Give the size back to the layout, as before full screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // With the limits lifted, activating the layout lets it set its own minimum and maximum
        // again before the saved geometry is applied.
        if (layout())
            layout()->activate();
        setGeometry(m_normalGeometry);
    }
    // In full screen only the full-screen button stays visible, so the window can still be
    // switched back.
    for (QToolButton* button : qAsConst(m_toolButtons)) {
        if (button != m_fullScreenButton)
            button->setVisible(!m_isFullScreen);
    }
    layoutToolButtons();
    fullScreenChanged(m_isFullScreen);
}

void DesktopWidgetWin::showOperationMenu()
{
    // The anchor is the button's bottom-right corner, 5 px lower; showOperationMenuAt puts the
    // menu's right edge there.
    const QPoint p = m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), m_menuButton->height() + 5));
    showOperationMenuAt(p);
}

void DesktopWidgetWin::showOperationMenuAt(const QPoint& globalPos)
{
    // A fresh menu is built on every call, so items such as autoShrinkMenuItem read the current
    // state. The old menu is deleted first.
    if (m_menu) {
        m_menu->hide();
        delete m_menu;
    }
    // The button's tooltip would stay over the menu.
    if (m_toolTip)
        m_toolTip->hide();
    m_menu = OperationMenu::create(this, operationMenuItems());
    // The filter receives the menu's Show and Hide events, which switch the press watch.
    m_menu->installEventFilter(this);
    // The menu is right-aligned to the point. If that runs past the left of the available area, it
    // is left-aligned instead, and if it runs past the bottom, it is raised to fit. For example,
    // with the area starting at 0, a 160 px menu at x 100 would start at -60, so it starts at 100.
    QRect place(QPoint(globalPos.x() - m_menu->width(), globalPos.y()), m_menu->size());
    const QRect area = ScreenAreas::at(globalPos).available;
    if (place.left() < area.left())
        place.moveLeft(globalPos.x());
    if (place.bottom() > area.bottom())
        place.moveBottom(area.bottom());
    m_menu->move(place.topLeft());
    m_menu->show();
    m_menu->raise();
    m_menu->activateWindow();
    updatePressWatch();
}

// Edges are tried in the order right, left, top, bottom. An edge matches when the frame lies
// within 2 px of the available area's edge and no screen lies just beyond the screen's edge there.
// The first match sets edge and gives the tucked rectangle; with no match, edge is NoEdge and the
// rectangle is invalid. Collapse shrinks the window to a 10 px strip; otherwise the window keeps
// its size and only a strip stays on screen.
QRect DesktopWidgetWin::edgeHiddenGeometry(const QRect& f, const ScreenArea& area, int* edge) const
{
    const QRect& a = area.available;
    const QRect& screen = area.geometry;
    // An edge shared with another screen is no hiding place: the window
    // would only move onto the neighbour.
    const auto outer = [](const QRect& beyond) { return !ScreenAreas::intersectsAny(beyond); };
    const bool collapse = m_edgeHiding == EdgeHiding::Collapse;
    // On the right and bottom edges the window starts 9 px inside the area, leaving 10 px shown.
    // For the left edge without collapse, with a.left() at 0 and a 300 px window, x = 10 - 300 =
    // -290, so pixels 0 to 9 stay shown.
    const int inset = collapse ? 11 : 10;
    *edge = NoEdge;
    if (qAbs(f.right() - a.right()) < kEdgeTolerance
        && outer(QRect(screen.right() + 1, f.top(), 1, f.height()))) {
        *edge = RightEdge;
        return QRect(a.right() - 9, f.top(), collapse ? 10 : f.width(), f.height());
    }
    if (qAbs(f.left() - a.left()) < kEdgeTolerance
        && outer(QRect(screen.left() - 1, f.top(), 1, f.height()))) {
        *edge = LeftEdge;
        return QRect(a.left() + inset - f.width(), f.top(), collapse ? 10 : f.width(), f.height());
    }
    if (qAbs(f.top() - a.top()) < kEdgeTolerance
        && outer(QRect(f.left(), screen.top() - 1, f.width(), 1))) {
        *edge = TopEdge;
        return QRect(f.left(), a.top() + inset - f.height(), f.width(), collapse ? 10 : f.height());
    }
    if (qAbs(f.bottom() - a.bottom()) < kEdgeTolerance
        && outer(QRect(f.left(), screen.bottom() + 1, f.width(), 1))) {
        *edge = BottomEdge;
        return QRect(f.left(), a.bottom() - 9, f.width(), collapse ? 10 : f.height());
    }
    return QRect();
}

void DesktopWidgetWin::shrinkToEdge()
{
    // Nothing happens in full screen, when the window is already tucked or hidden, or when the
    // setting is off; the timer is not restarted here.
    if (m_isFullScreen || m_hiddenAtEdge || !isVisible() || !desktopSettings().autoShrinkEnabled)
        return;
    const QRect f = frameGeometry();
    const ScreenArea area = ScreenAreas::at(f.center());
    const QRect& a = area.available;
    int edge = NoEdge;
    const QRect target = edgeHiddenGeometry(f, area, &edge);
    if (edge == NoEdge)
        return;
    // geometry() rather than the frame is kept, because enterEvent and toggleFullScreen restore it
    // with setGeometry.
    m_preHideGeometry = geometry();
    setGeometry(target);
    // The layout's minimum size may have refused the small extent; keep the
    // strip on the screen with the size the window really took.
    const int inset = m_edgeHiding == EdgeHiding::Collapse ? 11 : 10;
    // For example, at the left edge with a 10 px target that the layout holds at 200 px, the
    // window goes to x = a.left() + 11 - 200, so 11 px stay shown.
    if (edge == LeftEdge && width() != target.width())
        move(a.left() + inset - width(), y());
    else if (edge == TopEdge && height() != target.height())
        move(x(), a.top() + inset - height());
    // The flag is set last; enterEvent restores m_preHideGeometry once the pointer comes over the
    // strip.
    m_hiddenAtEdge = true;
}

// Works in two passes on the available area of the screen under the window's centre. The first
// pass snaps any edge within 30 px onto the area's edge; the second pushes the window back inside.
// Each pass saves the position only when it moved the window.
void DesktopWidgetWin::snapAndClamp()
{
    QRect f = frameGeometry();
    const QRect a = ScreenAreas::at(f.center()).available;
    int x = f.left();
    int y = f.top();
    if (qAbs(f.left() - a.left()) < kSnapDistance)
        x = a.left();
    // Right is tested after left, so the right snap wins when both edges are in reach; bottom wins
    // over top in the same way.
    if (qAbs(f.right() - a.right()) < kSnapDistance)
        x = a.right() + 1 - f.width();
    if (qAbs(f.top() - a.top()) < kSnapDistance)
        y = a.top();
    if (qAbs(f.bottom() - a.bottom()) < kSnapDistance)
        y = a.bottom() + 1 - f.height();
    if (x != f.left() || y != f.top()) {
        move(x, y);
        saveWinPos(QPoint(x, y));
    }

    f = frameGeometry();
    x = f.left();
    y = f.top();
    // Right and bottom first, so a window larger than the area keeps its
    // top-left corner visible.
    if (f.right() > a.right())
        x = a.right() + 1 - f.width();
    if (x < a.left())
        x = a.left();
    if (f.bottom() > a.bottom())
        y = a.bottom() + 1 - f.height();
    if (y < a.top())
        y = a.top();
    if (x != f.left() || y != f.top()) {
        move(x, y);
        saveWinPos(QPoint(x, y));
    }
}

void DesktopWidgetWin::mousePressEvent(QMouseEvent* event)
{
    // A right press opens the menu at the pointer; in full screen, presses do nothing at all.
    if (event->button() == Qt::RightButton && !m_isFullScreen) {
        showOperationMenuAt(event->globalPos());
        return;
    }
    if (m_isFullScreen)
        return;
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->globalPos();
        // The drag moves the frame's press-time origin by the total pointer travel, so no error
        // builds up between moves.
        m_frameOrigin = frameGeometry().topLeft();
    }
}

void DesktopWidgetWin::mouseMoveEvent(QMouseEvent* event)
{
    if (m_isFullScreen || !m_dragging)
        return;
    move(m_frameOrigin + (event->globalPos() - m_pressPos));
}

void DesktopWidgetWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_isFullScreen || event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    qInfo() << "change windows info:" << frameGeometry();
    // The position is saved before snapping; snapAndClamp saves it again if it moves the window.
    saveWinPos(frameGeometry().topLeft());
    capWidthToScreen();
    // While the window is tucked, the strip is neither snapped nor pulled back onto the screen.
    if (!m_hiddenAtEdge)
        snapAndClamp();
    m_idleTimer->start();
}

void DesktopWidgetWin::enterEvent(QEvent* event)
{
    // When the pointer comes over a tucked strip, the full window returns.
    if (!m_isFullScreen && m_hiddenAtEdge) {
        setGeometry(m_preHideGeometry);
        m_hiddenAtEdge = false;
    }
    m_idleTimer->start();
    QWidget::enterEvent(event);
}

void DesktopWidgetWin::leaveEvent(QEvent* event)
{
    m_idleTimer->start();
    QWidget::leaveEvent(event);
}

void DesktopWidgetWin::showEvent(QShowEvent* event)
{
    // The width cap and the button places are set again on every show.
    capWidthToScreen();
    layoutToolButtons();
    m_idleTimer->start();
    QWidget::showEvent(event);
}

void DesktopWidgetWin::resizeEvent(QResizeEvent* event)
{
    // The buttons are placed from the right edge, so they must move with every resize.
    layoutToolButtons();
    QWidget::resizeEvent(event);
}

void DesktopWidgetWin::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    if (m_isFullScreen) {
        // The full-screen gradient runs vertically, or corner to corner when m_diagonalGradient is
        // set.
        QLinearGradient gradient(0, 0, m_diagonalGradient ? width() : 0, height());
        gradient.setColorAt(0, QColor(QStringLiteral("#667eea")));
        gradient.setColorAt(1, QColor(QStringLiteral("#764ba2")));
        painter.fillRect(rect(), gradient);
    } else {
        const DesktopWinSettings settings = desktopSettings();
        // Opacity is a percentage: 50 gives alpha 127 (50 * 255 / 100 in integer arithmetic), and
        // results outside 0 to 255 are clamped.
        const int alpha = qBound(0, settings.backgroundOpacity * 255 / 100, 255);
        // An empty colour means black. A string Qt cannot parse stays invalid and gets no alpha,
        // and paintBackground fills it as opaque black.
        QColor color = settings.backgroundColor.isEmpty() ? QColor(Qt::black)
                                                          : QColor(settings.backgroundColor);
        if (color.isValid())
            color.setAlpha(alpha);
        paintBackground(painter, event->rect(), color);
    }
    QWidget::paintEvent(event);
}

void DesktopWidgetWin::paintBackground(QPainter& painter, const QRect& asked, const QColor& color)
{
    // Filled past the area asked for: the painter clips to it in whole device
    // pixels, and at a fractional scale a fill ending at its edge would cover
    // the last of them only in part (a seam where a small repaint ends).
    const QRect dirty = asked.adjusted(-2, -2, 2, 2);
    // The rounded background is the colour laid twice over itself. Away from
    // the corners every pixel is fully covered, so one fill with the alpha of
    // two gives the same pixels at half the cost; only the corner squares,
    // whose arcs are antialiased, keep the two fills.
    constexpr int kRadius = 5;
    constexpr int kCorner = kRadius + 1;
    // The outline spans width - 1 by height - 1 from the origin.
    const QRect area(0, 0, width() - 1, height() - 1);
    // A tick's small area is mostly away from the corners: the outline is
    // built only for a corner that is painted.
    const auto fillTwice = [&] {
        QPainterPath path;
        path.addRoundedRect(area, kRadius, kRadius);
        painter.fillPath(path, color);
        painter.fillPath(path, color);
    };
    // A window too small to have a middle apart from its corner squares is filled whole, twice.
    if (area.width() <= 2 * kCorner || area.height() <= 2 * kCorner) {
        fillTwice();
        return;
    }
    // These are 6 px squares at the four corners; each holds one 5 px arc.
    const QRect corners[] = {QRect(area.left(), area.top(), kCorner, kCorner),
                             QRect(area.right() + 1 - kCorner, area.top(), kCorner, kCorner),
                             QRect(area.left(), area.bottom() + 1 - kCorner, kCorner, kCorner),
                             QRect(area.right() + 1 - kCorner, area.bottom() + 1 - kCorner, kCorner, kCorner)};
    for (const QRect& corner : corners) {
        // Only the corners that the widened repaint area touches are painted, each clipped to its
        // own square.
        if (!corner.intersects(dirty))
            continue;
        painter.save();
        painter.setClipRect(corner);
        fillTwice();
        painter.restore();
    }
    // An invalid colour fills as opaque black, once or twice alike.
    QColor once = color.isValid() ? color : QColor(Qt::black);
    const int a = once.alpha();
    // This is the alpha of two layers over each other, a + a(255 - a)/255, rounded. For example,
    // alpha 127 gives 127 + (127 * 128 + 127) / 255 = 127 + 64 = 191.
    once.setAlpha(a + (a * (255 - a) + 127) / 255);
    // These are the top and bottom bands between the corner squares and the full-width middle;
    // together with the corners they tile the outline's bounding box.
    const QRect straight[] = {QRect(area.left() + kCorner, area.top(), area.width() - 2 * kCorner, kCorner),
                              QRect(area.left(), area.top() + kCorner, area.width(), area.height() - 2 * kCorner),
                              QRect(area.left() + kCorner, area.bottom() + 1 - kCorner,
                                    area.width() - 2 * kCorner, kCorner)};
    for (const QRect& part : straight) {
        // Each band is cut to the widened dirty area, so a small repaint fills only a little.
        const QRect shown = part & dirty;
        if (!shown.isEmpty())
            painter.fillRect(shown, once);
    }
}

// One filter does three jobs. Presses, which arrive from everywhere while the application filter
// is on, close pop-ups. Show and Hide of the menu or a tracked dialog switch that application
// filter. Enter, Leave and MouseMove of tooltip targets drive the tip. Every event is then passed
// on to the base class.
bool DesktopWidgetWin::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        closeMenuOnOutsidePress(watched, event);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_menu || m_popups.contains(qobject_cast<CustomWidgetDialog*>(watched)))
            updatePressWatch();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
        handleTipEvent(watched, event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopWidgetWin::closeMenuOnOutsidePress(QObject* watched, QEvent* event)
{
    // The menu goes through the same outside-press test as the tracked dialogs.
    closePopupOnOutsidePress(m_menu, watched, event);
    for (const QPointer<CustomWidgetDialog>& popup : qAsConst(m_popups))
        closePopupOnOutsidePress(popup, watched, event);
}

void DesktopWidgetWin::closePopupOnOutsidePress(CustomWidgetDialog* popup, QObject* watched, QEvent* event)
{
    // Only visible pop-ups are closed, and only presses on widgets count; a press on a pop-up or
    // one of its children leaves it open.
    if (!popup || !popup->isVisible() || !watched->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == popup || popup->isAncestorOf(widget))
        return;
    // The global press position is compared with the pop-up's screen geometry, so a press inside
    // that rectangle leaves the pop-up open even when it lands on another window.
    if (!popup->geometry().contains(static_cast<QMouseEvent*>(event)->globalPos()))
        popup->hide();
}

void DesktopWidgetWin::handleTipEvent(QObject* watched, QEvent* event)
{
    // The first registered target that matches the watched widget handles the event; other targets
    // are not checked.
    for (const TipTarget& target : qAsConst(m_tipTargets)) {
        if (target.widget != watched)
            continue;
        const QPoint centre = target.widget->mapToGlobal(target.widget->rect().center());
        // Enter takes the text fresh from the target's function and shows the tip at the widget's
        // centre, not at the pointer. MouseMove only moves a tip that is already shown. Leave
        // hides it.
        if (event->type() == QEvent::Enter) {
            toolTip()->setText(target.tip());
            toolTip()->showAt(centre);
        } else if (event->type() == QEvent::MouseMove) {
            if (m_toolTip && m_toolTip->isVisible())
                m_toolTip->showAt(centre);
        } else if (m_toolTip) {
            m_toolTip->hide();
        }
        return;
    }
}
