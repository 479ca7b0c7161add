/*
 * Shows the plans of one day from a store as a list of row widgets, filtered by a category bar,
 * with footer buttons to step the day and to add a plan. The list's rows and m_plans are kept in
 * the same order, so a row index found in m_plans also addresses the list item and its widget. Row
 * buttons and dialogs only write to the store. The store's notices then refill everything through
 * onPlansChanged or patch a single row through onPlanAdded, onPlanUpdated or onPlanDeleted.
 * Dialogs are made on first use and kept. A press outside a dialog, or the application losing
 * focus, dismisses it. applySettings loads the look from the settings and restyles everything; a
 * single-shot timer batches the fitting of row sizes to the list's width.
 */
#include "plannotewidgetwin.h"

#include "desktopfont.h"
#include "plannotecommon.h"
#include "plannoteform.h"
#include "plannoteicon.h"
#include "plannotemananger.h"
#include "plannoterowwidget.h"
#include "questiondialog.h"
#include "screenareas.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown when there are no settings to take a title from.
const QString kDefaultTitle = QStringLiteral("计划本");
const QString kCustomFontPrefix = QStringLiteral("customfontdefine:");
// Used whenever the settings give a font size of zero or less.
constexpr int kDefaultFontSize = 39;
// applySettings never leaves the window shorter than this, nor narrower than 400.
constexpr int kMinHeight = 400;
// Longer category names are cut on their buttons (the tooltip has them whole).
constexpr int kCategoryTextLength = 10;

// The Friday of a weekend day's Friday-to-Sunday block.
QDate weekendFriday(const QDate& day)
{
    // dayOfWeek counts Monday as 1 and Sunday as 7. Saturday (6) steps back one day and Sunday (7)
    // steps back two, while Friday stays itself. It is only called for days where isWeekendDay
    // holds.
    return day.addDays(5 - day.dayOfWeek());
}

bool isWeekendDay(const QDate& day)
{
    // Friday (5) counts as part of the weekend block, along with Saturday and Sunday.
    return day.dayOfWeek() >= 5;
}

// Whether `object` is `dialog` or lies inside it, also through pop-ups
// (a combo's list, a date edit's calendar) that are windows of their own.
bool isInside(const QWidget* dialog, QObject* object)
{
    // Follows QObject parents rather than geometry, so a pop-up drawn outside the dialog's
    // rectangle still counts as inside it.
    for (QObject* o = object; o; o = o->parent()) {
        if (o == dialog)
            return true;
    }
    return false;
}

} // namespace

// The store and the settings may be null, and each use of them checks for that first.
PlanNoteWidgetWin::PlanNoteWidgetWin(PlanNoteMananger* store, PlanNoteCommon* settings, QWidget* parent)
    : DesktopWidgetWin(QString(), parent)
    , m_store(store)
    , m_settings(settings)
    , m_fitTimer(new QTimer(this))
    , m_dayTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("PlanNoteForm"));
    setFullScreenButtonEnabled(false);
    setEdgeHiding(EdgeHiding::Slide);
    // m_shownDate must be set before buildUi, because the date label is filled from it there.
    m_shownDate = today();
    // Equal at the start, so a window left on today moves to the new day when it comes.
    m_lastToday = m_shownDate;
    buildUi();
    resize(400, 500);

    // Single-shot, so a burst of scheduleFit calls restarts it and only the last one fits the
    // rows.
    m_fitTimer->setSingleShot(true);
    connect(m_fitTimer, &QTimer::timeout, this, &PlanNoteWidgetWin::fitRowWidths);
    // The store looks for a new day once a minute; so does the window.
    m_dayTimer->setInterval(60000);
    connect(m_dayTimer, &QTimer::timeout, this, &PlanNoteWidgetWin::checkDayChange);
    m_dayTimer->start();

    connect(m_prevButton, &QToolButton::clicked, this, &PlanNoteWidgetWin::onPrevDateClicked);
    connect(m_nextButton, &QToolButton::clicked, this, &PlanNoteWidgetWin::onNextDateClicked);
    connect(m_addButton, &QToolButton::clicked, this, &PlanNoteWidgetWin::onAddButtonClicked);
    // The scroll bar's range changes when rows overflow or stop overflowing, which changes the
    // width left for the rows.
    connect(m_taskList->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scheduleFit(10); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Leaving the active state hides every visible dialog; the null check covers dialogs not
        // made yet.
        if (state == Qt::ApplicationActive)
            return;
        for (CustomWidgetDialog* dialog :
            { m_addDialog.data(), m_editDialog.data(), m_deleteDialog.data(), m_noticeDialog.data() }) {
            if (dialog && dialog->isVisible())
                dismiss(dialog);
        }
    });
    // Without a store the window stays empty and never hears of changes.
    if (m_store) {
        connect(m_store, &PlanNoteMananger::plansChanged, this, &PlanNoteWidgetWin::onPlansChanged);
        connect(m_store, &PlanNoteMananger::categoriesChanged, this, &PlanNoteWidgetWin::rebuildCategoryBar);
        connect(m_store, &PlanNoteMananger::planAddedChanged, this, &PlanNoteWidgetWin::onPlanAdded);
        connect(m_store, &PlanNoteMananger::planUpdatedChanged, this, &PlanNoteWidgetWin::onPlanUpdated);
        connect(m_store, &PlanNoteMananger::planDeletedChagned, this, &PlanNoteWidgetWin::onPlanDeleted);
    }
}

// Builds the header title, the category bar in a sideways-scrolling area, the plan list and the
// footer. Colours and fonts are left to applySettings.
void PlanNoteWidgetWin::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(12, 12, 12, 12);

    auto* header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("headerLayout"));
    m_title = new QLabel(kDefaultTitle, this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_countdownTime = new QLabel(this);
    m_countdownTime->setObjectName(QStringLiteral("label_countdowntime"));
    // Not used by this window; applySettings keeps it hidden.
    m_countdownTime->hide();
    header->addStretch();
    header->addWidget(m_title);
    header->addWidget(m_countdownTime);
    header->addStretch();
    layout->addLayout(header);

    // Many categories scroll sideways instead of widening the window.
    auto* barArea = new QScrollArea(this);
    barArea->setObjectName(QStringLiteral("categoryScrollArea"));
    barArea->setFrameShape(QFrame::NoFrame);
    barArea->setWidgetResizable(true);
    barArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    barArea->setFixedHeight(44);
    barArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    barArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    barArea->viewport()->setAutoFillBackground(false);
    // Has no parent until setWidget below places it in the scroll area's viewport; styleList
    // relies on that viewport-then-area parent chain.
    m_categoryBar = new QWidget;
    m_categoryBar->setObjectName(QStringLiteral("categoryListWidget"));
    m_categoryBar->setAutoFillBackground(false);
    m_categoryBar->setAttribute(Qt::WA_TranslucentBackground);
    m_categoryLayout = new QHBoxLayout(m_categoryBar);
    m_categoryLayout->setContentsMargins(0, 0, 0, 0);
    m_categoryLayout->setSpacing(8);
    m_categoryLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    barArea->setWidget(m_categoryBar);
    // setWidget() turns the fill on; the window's own background shows through.
    m_categoryBar->setAutoFillBackground(false);
    layout->addWidget(barArea);

    m_taskList = new QListWidget(this);
    m_taskList->setObjectName(QStringLiteral("taskListWidget"));
    QFont listFont = m_taskList->font();
    listFont.setPointSize(12);
    m_taskList->setFont(listFont);
    m_taskList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_taskList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_taskList->setSpacing(4);
    m_taskList->setFrameShape(QFrame::NoFrame);
    // Rows are worked only through their own buttons, so items are neither selected nor focused.
    m_taskList->setSelectionMode(QAbstractItemView::NoSelection);
    m_taskList->setFocusPolicy(Qt::NoFocus);
    // Rows differ in height, so the list scrolls by pixels instead of by whole items.
    m_taskList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_taskList, 1);

    auto* footer = new QHBoxLayout;
    footer->setObjectName(QStringLiteral("footerLayout"));
    const auto footerButton = [this](const char* name, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(32, 32);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; } "
                                             "QToolButton:hover { background: #66e0e0e0; "
                                             "border-radius: 12px; }"));
        // The tooltip text comes from a function; here it returns the fixed tip captured by copy.
        addToolTip(button, [tip] { return tip; });
        return button;
    };
    m_prevButton = footerButton("prevDateButton", QStringLiteral("前一天"));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_nextButton = footerButton("nextDateButton", QStringLiteral("后一天"));
    m_addButton = footerButton("addButton", QStringLiteral("添加计划"));
    footer->addWidget(m_prevButton);
    footer->addWidget(m_dateLabel);
    footer->addWidget(m_nextButton);
    footer->addStretch();
    footer->addWidget(m_addButton);
    layout->addLayout(footer);
    updateDateLabel();
}

// Resets m_lastToday from the new clock, so the next checkDayChange compares days from the same
// source. The shown date is not changed.
void PlanNoteWidgetWin::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_lastToday = today();
}

// The injected clock comes first, then the store's idea of today, and the system date only when
// there is neither.
QDate PlanNoteWidgetWin::today() const
{
    if (m_clock)
        return m_clock();
    return m_store ? m_store->today() : QDate::currentDate();
}

// The colour and opacity come from the members loaded by applySettings. The rest is read straight
// from the settings, and stays at its defaults when there are none.
DesktopWinSettings PlanNoteWidgetWin::desktopSettings() const
{
    DesktopWinSettings values;
    values.backgroundColor = m_backgroundColor;
    values.backgroundOpacity = m_backgroundOpacity;
    if (m_settings) {
        values.winIndex = m_settings->displayLevel();
        values.winPos = m_settings->winPos();
        values.winShow = m_settings->desktopDisplay();
        values.autoShrinkEnabled = m_settings->autoShrinkEnabled();
    }
    return values;
}

// With applyLevel false the window is restyled and refilled but not restacked or moved.
void PlanNoteWidgetWin::applySettings(bool applyLevel)
{
    const QString title = m_settings ? m_settings->desktopTitle() : kDefaultTitle;
    m_title->setText(title);
    setWindowTitle(QStringLiteral("倒计时:") + title);
    if (applyLevel && m_settings) {
        applyWindowIndex(m_settings->displayLevel());
        moveToSavedPos(m_settings->winPos());
    }
    if (m_settings) {
        m_fontFamily = m_settings->fontFamily();
        m_backgroundColor = m_settings->backgroundColor();
        m_backgroundOpacity = m_settings->backgroundOpacity();
        m_fontColor = m_settings->fontColor();
        m_fontSize = m_settings->fontSize();
    }
    if (m_fontSize <= 0)
        m_fontSize = kDefaultFontSize;
    // A family such as "customfontdefine:a.ttf" names a font file ("a.ttf"), and the family used
    // is the one that file provides.
    if (m_fontFamily.startsWith(kCustomFontPrefix)) {
        m_customFontFile = m_fontFamily.mid(kCustomFontPrefix.size());
        m_effectiveFamily = DesktopFont::familyOfFile(m_customFontFile);
    } else {
        m_customFontFile.clear();
        // The default-font entry maps to an empty family, which means the widget's own font is
        // kept.
        m_effectiveFamily = m_fontFamily == QStringLiteral("系统默认") ? QString() : m_fontFamily;
    }

    // These steps run before onPlansChanged, so the rows built there compare against the new look
    // and are remade if it changed.
    styleWindow();
    styleList();
    m_categoryBar->show();
    m_taskList->show();
    m_addButton->show();
    m_countdownTime->hide();
    rebuildCategoryBar();
    onPlansChanged();
    adjustSize();
    // adjustSize may shrink the window; this keeps it at least 400 wide and kMinHeight tall.
    resize(qMax(width(), 400), qMax(height(), kMinHeight));
    update();
}

QColor PlanNoteWidgetWin::fontColor() const
{
    // An empty or unparsable colour falls back to white.
    const QColor color(m_fontColor);
    return m_fontColor.isEmpty() || !color.isValid() ? QColor(QStringLiteral("#ffffff")) : color;
}

QPixmap PlanNoteWidgetWin::tinted(const QString& icon, int size) const
{
    return PlanNoteIcon::tinted(icon, QSize(size, size), fontColor(), devicePixelRatioF());
}

void PlanNoteWidgetWin::styleWindow()
{
    // Gives the title and date label the chosen family (when set) at fixed point sizes, and
    // retints the footer and menu icons in the font colour.
    const QString colour = fontColor().name();
    QFont titleFont = m_title->font();
    if (!m_effectiveFamily.isEmpty())
        titleFont.setFamily(m_effectiveFamily);
    titleFont.setPointSize(35);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(
        QStringLiteral("QLabel { color: %1; padding-left: 100px; padding-right: 100px; }").arg(colour));
    QFont dateFont = m_dateLabel->font();
    if (!m_effectiveFamily.isEmpty())
        dateFont.setFamily(m_effectiveFamily);
    dateFont.setPointSize(15);
    dateFont.setBold(true);
    m_dateLabel->setFont(dateFont);
    m_dateLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));

    menuButton()->setIcon(QIcon(tinted(QStringLiteral(":/images/hide.svg"), 24)));
    menuButton()->setIconSize(QSize(24, 24));
    m_addButton->setIcon(QIcon(tinted(QStringLiteral(":/images/add.svg"), 26)));
    m_addButton->setIconSize(QSize(26, 26));
    m_prevButton->setIcon(QIcon(tinted(QStringLiteral(":/images/pre.svg"), 20)));
    m_prevButton->setIconSize(QSize(20, 20));
    m_nextButton->setIcon(QIcon(tinted(QStringLiteral(":/images/next.svg"), 20)));
    m_nextButton->setIconSize(QSize(20, 20));
}

void PlanNoteWidgetWin::styleList()
{
    // A dark font colour (lightness 128 or less) gets dark scroll bar handles, and a light one
    // gets light handles.
    m_darkListStyle = fontColor().lightness() <= 128;
    const char* handle = m_darkListStyle ? "rgba(0, 0, 0, 80)" : "rgba(255, 255, 255, 100)";
    const char* hover = m_darkListStyle ? "rgba(0, 0, 0, 120)" : "rgba(255, 255, 255, 150)";
    const char* pressed = m_darkListStyle ? "rgba(0, 0, 0, 160)" : "rgba(255, 255, 255, 200)";
    // The first arg fills %1 to %3 with the handle colours. Each later arg fills %4 to %7: the
    // length property zeroed on the arrow lines, the orientation, the bar's thickness property and
    // the handle's minimum length.
    const QString bar
        = QStringLiteral("QScrollBar:%5 { background: transparent; %6: 8px; margin: 2px; border: none; }"
                         "QScrollBar::handle:%5 { background: %1; border-radius: 4px; %7: 20px; }"
                         "QScrollBar::handle:%5:hover { background: %2; }"
                         "QScrollBar::handle:%5:pressed { background: %3; }"
                         "QScrollBar::add-line:%5, QScrollBar::sub-line:%5 { %4: 0px; border: none; }"
                         "QScrollBar::add-page:%5, QScrollBar::sub-page:%5 { background: transparent; }")
              .arg(QLatin1String(handle), QLatin1String(hover), QLatin1String(pressed));
    m_taskList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"
                                             "QListWidget::item { background: transparent; }")
        + PlanNoteRowWidget::rowStyleSheet(fontColor().name())
        + QString(bar).arg(QStringLiteral("height"), QStringLiteral("vertical"), QStringLiteral("width"),
            QStringLiteral("min-height")));
    // The category bar's parent is the scroll area's viewport, and the viewport's parent is the
    // area itself.
    if (auto* area = m_categoryBar->parentWidget()
            ? qobject_cast<QScrollArea*>(m_categoryBar->parentWidget()->parentWidget())
            : nullptr) {
        area->horizontalScrollBar()->setStyleSheet(QString(bar).arg(QStringLiteral("width"),
            QStringLiteral("horizontal"), QStringLiteral("height"), QStringLiteral("min-width")));
    }
}

QString PlanNoteWidgetWin::dateText(const QDate& date)
{
    // dayOfWeek 1 to 7 picks characters 0 to 6. qBound keeps an invalid date, whose dayOfWeek is
    // 0, on the first character instead of indexing out of range.
    static const QString days = QStringLiteral("一二三四五六日");
    return QStringLiteral("%1年%2月%3日 %4")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(QStringLiteral("星期") + days.at(qBound(1, date.dayOfWeek(), 7) - 1));
}

void PlanNoteWidgetWin::updateDateLabel()
{
    m_dateLabel->setText(dateText(m_shownDate));
}

// An invalid date is ignored; any other date redraws the label and reloads the plans for it.
void PlanNoteWidgetWin::setShownDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_shownDate = date;
    updateDateLabel();
    onPlansChanged();
}

void PlanNoteWidgetWin::onPrevDateClicked()
{
    setShownDate(m_shownDate.addDays(-1));
}

void PlanNoteWidgetWin::onNextDateClicked()
{
    setShownDate(m_shownDate.addDays(1));
}

// Runs every minute. Example: the last known day is Monday and Monday is shown; when today() turns
// Tuesday the window shows Tuesday. Had the user stepped to Wednesday, Wednesday would stay.
void PlanNoteWidgetWin::checkDayChange()
{
    const QDate now = today();
    if (now == m_lastToday)
        return;
    // Only a window that showed "today" follows it; a day the user stepped to stays.
    const bool followed = m_shownDate == m_lastToday;
    m_lastToday = now;
    if (followed)
        setShownDate(now);
}

// Category bar

QList<QPushButton*> PlanNoteWidgetWin::categoryButtons() const
{
    // Picks out the button widgets of the bar's layout and skips any item that is not a
    // QPushButton.
    QList<QPushButton*> buttons;
    for (int i = 0; i < m_categoryLayout->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(m_categoryLayout->itemAt(i)->widget()))
            buttons << button;
    }
    return buttons;
}

// An id of -1 means every category. The plans are reloaded first, then the bar is rebuilt to mark
// the new choice.
void PlanNoteWidgetWin::selectCategory(qlonglong id)
{
    m_allCategories = id == -1;
    m_selectedCategoryId = id;
    onPlansChanged();
    rebuildCategoryBar();
}

void PlanNoteWidgetWin::rebuildCategoryBar()
{
    // A button may be the one being clicked: it goes after its handler.
    while (QLayoutItem* item = m_categoryLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Without a store the bar is left empty, without even the all-categories button.
    if (!m_store)
        return;
    const QList<PlanNoteCategory> categories = m_store->getCategories();
    // A selected category that the store no longer lists falls back to all categories, and the
    // plans are reloaded for it.
    if (!m_allCategories) {
        const bool known = std::any_of(categories.cbegin(), categories.cend(),
            [this](const PlanNoteCategory& c) { return c.id == m_selectedCategoryId; });
        if (!known) {
            m_allCategories = true;
            m_selectedCategoryId = -1;
            onPlansChanged();
        }
    }
    // With no font colour set, the buttons use a fixed dark colour instead of fontColor's white.
    const QString colour = m_fontColor.isEmpty() ? QStringLiteral("#17233D") : fontColor().name();
    const QString family = m_effectiveFamily.isEmpty() ? font().family() : m_effectiveFamily;
    const auto addButton = [&](const QString& text, qlonglong id, bool selected, bool all) {
        QString shown = text;
        // Example: a 12-character name shows its first 10 characters and "…", with the whole name
        // in the tooltip.
        if (shown.size() > kCategoryTextLength)
            shown = shown.left(kCategoryTextLength) + QStringLiteral("…");
        // "&" would mark a shortcut on a button; the name shows as typed.
        auto* button
            = new QPushButton(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")), m_categoryBar);
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        if (shown != text)
            button->setToolTip(text);
        // The selected all-categories button also sets the font family, while the selected
        // category button does not.
        if (selected && all) {
            button->setStyleSheet(QStringLiteral("QPushButton {   background-color: #3A75C6;   color: %1;   "
                                                 "border: none;   border-radius: 4px;   padding: 4px 12px;   "
                                                 "font-size: %2px;   font-family: '%3';}")
                                      .arg(colour)
                                      .arg(m_fontSize)
                                      .arg(family));
        } else if (selected) {
            button->setStyleSheet(QStringLiteral("QPushButton {   background-color: #3A75C6;   color: %1;   "
                                                 "border: none;   border-radius: 4px;   padding: 4px 12px;   "
                                                 "font-size: %2px;}")
                                      .arg(colour)
                                      .arg(m_fontSize));
        } else {
            button->setStyleSheet(QStringLiteral(
                "QPushButton {   background-color: transparent;   color: %1;   border: 1px solid "
                "%2;   border-radius: 4px;   padding: 4px 12px;   font-size: %3px;   "
                "font-family: '%4';}QPushButton:hover {   background-color: #4187E6;   border: "
                "none;   border-radius: 4px;}")
                                      .arg(colour, colour)
                                      .arg(m_fontSize)
                                      .arg(family));
        }
        // Each button captures its own id, so a click selects that category even after the bar is
        // rebuilt.
        connect(button, &QPushButton::clicked, this, [this, id] { selectCategory(id); });
        m_categoryLayout->addWidget(button);
    };
    // The all-categories button comes first with id -1, then one button per category in the
    // store's order.
    addButton(QStringLiteral("全部"), -1, m_allCategories, true);
    for (const PlanNoteCategory& category : categories)
        addButton(category.name, category.id, !m_allCategories && category.id == m_selectedCategoryId, false);

    // An open dialog offers only categories that still exist.
    if (m_addDialog && m_addDialog->isVisible()) {
        // Adding needs a category, so the add dialog closes once none remain. Otherwise its choice
        // list is refilled and keeps its current pick.
        if (categories.isEmpty())
            m_addDialog->hide();
        else
            fillCategories(m_addForm, m_addForm->categoryId(), false);
    }
    if (m_editDialog && m_editDialog->isVisible())
        fillCategories(m_editForm, m_editForm->categoryId(), true);
}

// Plans

bool PlanNoteWidgetWin::belongs(const PlanNoteItem& plan) const
{
    const QDate day = plan.scheduledTime;
    bool sameDay = day == m_shownDate;
    if (!sameDay && m_settings && m_settings->weekendPlanEnabled() && isWeekendDay(m_shownDate)) {
        const QDate friday = weekendFriday(m_shownDate);
        sameDay = day >= friday && day <= friday.addDays(2);
    }
    if (!sameDay)
        return false;
    if (m_allCategories)
        return true;
    // With a category chosen, only its plans match. With no category chosen but the filter on (id
    // 0 or less), plans whose category id is 0 or less match.
    return m_selectedCategoryId > 0 ? plan.categoryId == m_selectedCategoryId : plan.categoryId <= 0;
}

// The row look is compared with existing rows in onPlansChanged, so any change here forces the
// rows to be remade.
PlanNoteRowWidget::Look PlanNoteWidgetWin::rowLook() const
{
    PlanNoteRowWidget::Look look;
    look.family = m_effectiveFamily;
    look.fontSize = m_fontSize;
    look.color = fontColor().name();
    return look;
}

PlanNoteRowWidget* PlanNoteWidgetWin::makeRowWidget(const PlanNoteItem& plan)
{
    // Each row reports clicks by plan id, so the handlers find the row again through rowOf rather
    // than by index.
    auto* row = new PlanNoteRowWidget(
        plan.id, plan.name, int(plan.status), int(plan.progressPercent), plan.isStarred, rowLook());
    connect(row, &PlanNoteRowWidget::statusClicked, this, &PlanNoteWidgetWin::onRowStatusClicked);
    connect(row, &PlanNoteRowWidget::starClicked, this, &PlanNoteWidgetWin::onRowStarClicked);
    connect(row, &PlanNoteRowWidget::editClicked, this, &PlanNoteWidgetWin::onPlanEditClicked);
    connect(row, &PlanNoteRowWidget::deleteClicked, this, &PlanNoteWidgetWin::onPlanDeleteClicked);
    return row;
}

// Gives a first size before fitRowWidths runs. Example: a 300px list leaves 290px. The width is
// capped there but never below 50, and the height is at least 40.
QListWidgetItem* PlanNoteWidgetWin::addRow(const PlanNoteItem& plan, int row)
{
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, plan.id);
    item->setFlags(Qt::ItemIsEnabled);
    m_taskList->insertItem(row, item);
    PlanNoteRowWidget* widget = makeRowWidget(plan);
    const int available = m_taskList->width() - 10;
    const QSize hint = widget->sizeHint();
    item->setSizeHint(QSize(qMin(hint.width(), qMax(available, 50)), qMax(40, hint.height())));
    m_taskList->setItemWidget(item, widget);
    return item;
}

void PlanNoteWidgetWin::fillRow(int row, const PlanNoteItem& plan)
{
    // The row must already exist in the list; the item's stored id is kept in step with the plan
    // it now shows.
    m_taskList->item(row)->setData(Qt::UserRole, plan.id);
    rowWidget(row)->setPlan(plan.id, plan.name, int(plan.status), int(plan.progressPercent), plan.isStarred);
}

PlanNoteRowWidget* PlanNoteWidgetWin::rowWidget(int row) const
{
    QListWidgetItem* item = m_taskList->item(row);
    // Null for a row past the end, or for an item without a row widget.
    return item ? qobject_cast<PlanNoteRowWidget*>(m_taskList->itemWidget(item)) : nullptr;
}

// The index into m_plans is also the list row, because every insert and removal changes both at
// the same index.
int PlanNoteWidgetWin::rowOf(qlonglong planId) const
{
    for (int row = 0; row < m_plans.size(); ++row) {
        if (m_plans.at(row).id == planId)
            return row;
    }
    return -1;
}

// Returns the first row whose day is later than the given one. Example: with days Fri, Fri, Sat, a
// new Friday plan goes to row 2, after plans of its own day.
int PlanNoteWidgetWin::insertionRow(const QDate& day) const
{
    for (int row = 0; row < m_plans.size(); ++row) {
        if (m_plans.at(row).scheduledTime > day)
            return row;
    }
    return m_plans.size();
}

void PlanNoteWidgetWin::insertPlan(const PlanNoteItem& plan)
{
    // m_plans and the list get the plan at the same index, keeping rowOf valid for the list.
    const int row = insertionRow(plan.scheduledTime);
    m_plans.insert(row, plan);
    addRow(plan, row);
}

void PlanNoteWidgetWin::removePlan(qlonglong planId)
{
    // An id not shown here is ignored, which makes repeated delete notices harmless.
    const int row = rowOf(planId);
    if (row < 0)
        return;
    m_plans.removeAt(row);
    // takeItem removes the item from the list without freeing it, so it is deleted here.
    delete m_taskList->takeItem(row);
}

void PlanNoteWidgetWin::onPlansChanged()
{
    // Without a store the list ends up empty.
    m_plans.clear();
    if (m_store) {
        // All categories come from getPlans, with the weekend setting passed in. A chosen category
        // comes from getPlansByCategory, which is given the day but not the weekend setting.
        m_plans = m_allCategories
            ? m_store->getPlans(m_settings && m_settings->weekendPlanEnabled(), m_shownDate)
            : m_store->getPlansByCategory(m_selectedCategoryId, m_shownDate);
    }
    // Making a row costs far more than refilling one: the rows there are
    // show the new plans, unless the look changed.
    const PlanNoteRowWidget* first = rowWidget(0);
    // Rows with an old look are all dropped, so the loops below build every row again.
    if (first && first->look() != rowLook())
        m_taskList->clear();
    // Updates are held off while rows are dropped, refilled and added, then drawn once.
    m_taskList->setUpdatesEnabled(false);
    // Example: 5 rows and 3 plans drop rows 4 and 3, then refill rows 0 to 2 in place.
    while (m_taskList->count() > m_plans.size())
        delete m_taskList->takeItem(m_taskList->count() - 1);
    const int kept = m_taskList->count();
    for (int row = 0; row < kept; ++row)
        fillRow(row, m_plans.at(row));
    // The items first, then their widgets: an item inserted among row
    // widgets lays the whole list out again.
    for (int row = kept; row < m_plans.size(); ++row) {
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, m_plans.at(row).id);
        item->setFlags(Qt::ItemIsEnabled);
        m_taskList->addItem(item);
    }
    for (int row = kept; row < m_plans.size(); ++row)
        m_taskList->setItemWidget(m_taskList->item(row), makeRowWidget(m_plans.at(row)));
    m_taskList->setUpdatesEnabled(true);
    // Fitting now avoids a frame of wrong sizes. The fit again after 50ms catches a scroll bar
    // that appears once the new rows are laid out.
    fitRowWidths();
    scheduleFit(50);
}

void PlanNoteWidgetWin::onPlanAdded(qlonglong planId)
{
    if (!m_store)
        return;
    const PlanNoteItem plan = m_store->getPlan(planId);
    // An id of 0 or less means the store has no such plan.
    if (plan.id <= 0 || !belongs(plan))
        return;
    insertPlan(plan);
    scheduleFit(50);
}

void PlanNoteWidgetWin::onPlanUpdated(qlonglong planId)
{
    if (!m_store)
        return;
    const PlanNoteItem plan = m_store->getPlan(planId);
    if (plan.id <= 0) {
        onPlanDeleted(planId);
        return;
    }
    const int row = rowOf(planId);
    if (!belongs(plan)) {
        removePlan(planId);
    } else if (row < 0) {
        insertPlan(plan);
    } else {
        m_plans[row] = plan;
        // In place: the row's own button may be the one being clicked.
        fillRow(row, plan);
    }
    scheduleFit(50);
}

// After the row goes, an edit dialog or delete question for the same plan is closed too.
void PlanNoteWidgetWin::onPlanDeleted(qlonglong planId)
{
    removePlan(planId);
    // Nothing left to edit or delete.
    if (m_editDialog && m_editDialog->isVisible() && m_editPlanId == planId)
        m_editDialog->hide();
    if (m_deleteDialog && m_deleteDialog->isVisible() && m_deletePlanId == planId)
        m_deleteDialog->close();
    scheduleFit(50);
}

void PlanNoteWidgetWin::scheduleFit(int ms)
{
    // Restarting the timer drops any fit already pending, so only the last call's delay counts.
    m_fitTimer->start(ms);
}

// Finds the width left beside the scroll bar. A visible bar takes its width (8 if not yet sized)
// plus 4. No scroll range takes 10. A range whose bar is not shown yet takes 12. The result is at
// least 100.
void PlanNoteWidgetWin::fitRowWidths()
{
    QScrollBar* bar = m_taskList->verticalScrollBar();
    int available;
    if (bar->isVisible())
        available = m_taskList->width() - ((bar->width() > 0 ? bar->width() : 8) + 4);
    else if (bar->maximum() <= bar->minimum())
        available = m_taskList->width() - 10;
    else
        available = m_taskList->width() - 12;
    available = qMax(available, 100);
    // Example: a 400px list with an 8px visible bar leaves 388px, giving the name 186px. The name
    // never gets less than 50.
    const int nameWidth = qMax(50, available - 202);
    for (int row = 0; row < m_taskList->count(); ++row) {
        QListWidgetItem* item = m_taskList->item(row);
        auto* widget = qobject_cast<PlanNoteRowWidget*>(m_taskList->itemWidget(item));
        if (!widget)
            continue;
        widget->nameLabel()->setFixedWidth(nameWidth);
        // The layout is activated after the name width changes, so the height read next already
        // reflects the new width.
        widget->layout()->activate();
        const int height = qMax(40,
            widget->layout()->hasHeightForWidth() ? widget->layout()->totalHeightForWidth(available)
                                                  : widget->sizeHint().height());
        item->setSizeHint(QSize(qMin(widget->sizeHint().width(), available), height));
    }
}

// Row buttons

void PlanNoteWidgetWin::onRowStatusClicked(qlonglong planId)
{
    const int row = rowOf(planId);
    if (row < 0)
        return;
    // Cycles 0 to 1 to 2 and back to 0, following the status values NotStarted, InProgress and
    // Completed.
    onPlanStatusChanged(planId, (int(m_plans.at(row).status) + 1) % 3);
}

void PlanNoteWidgetWin::onPlanStatusChanged(qlonglong planId, int status)
{
    const int row = rowOf(planId);
    if (!m_store || row < 0)
        return;
    const PlanNoteItem plan = m_plans.at(row);
    // NotStarted resets progress to 0 and Completed sets it to 100; InProgress keeps the stored
    // progress.
    const int progress = status == 0 ? 0 : (status == 2 ? 100 : int(plan.progressPercent));
    // A failed write is told by the store's writeFailed; the row stays as stored.
    m_store->updatePlan(planId, plan.name, status, progress, plan.categoryId);
}

void PlanNoteWidgetWin::onRowStarClicked(qlonglong planId)
{
    const int row = rowOf(planId);
    if (!m_store || row < 0)
        return;
    // The new state comes from m_plans, the stored value, and not from the button's current look.
    const bool starred = !m_plans.at(row).isStarred;
    if (!m_store->setPlanStarred(planId, starred))
        return;
    // The store's notice has usually rebuilt the row already.
    const int now = rowOf(planId);
    if (PlanNoteRowWidget* widget = now >= 0 ? rowWidget(now) : nullptr)
        widget->setStarred(m_plans.at(now).isStarred);
}

// Dialogs

CustomWidgetDialog* PlanNoteWidgetWin::makeDialog(const QString& title, const QSize& size, bool closeButton)
{
    // Parented to this window. Cancel is shown with OK, and the close button only when asked for.
    auto* dialog = new CustomWidgetDialog(this);
    dialog->setTitle(title);
    dialog->setFixedSize(size);
    dialog->setCloseButtonVisible(closeButton);
    dialog->setButtonTexts(QStringLiteral("确定"), QStringLiteral("取消"));
    dialog->setButtonsVisible(true, true);
    return dialog;
}

void PlanNoteWidgetWin::showNotice(const QString& title, const QString& text)
{
    // Made once and reused; each call sets a new title and text and places it centred over the
    // window.
    if (!m_noticeDialog) {
        m_noticeDialog = makeDialog(title, QSize(360, 220), false);
        m_noticeDialog->setObjectName(QStringLiteral("planNoticeDialog"));
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(16, 0, 16, 0);
        m_noticeText = new QLabel(body);
        m_noticeText->setWordWrap(true);
        m_noticeText->setStyleSheet(QStringLiteral("QLabel {   font-size: 16px;   color: #2C3E50;   "
                                                   "padding-top: 10px;}"));
        layout->addWidget(m_noticeText);
        m_noticeDialog->setContentWidget(body);
    }
    m_noticeDialog->setTitle(title);
    m_noticeText->setText(text);
    placeCentred(m_noticeDialog);
    m_noticeDialog->show();
    m_noticeDialog->raise();
    m_noticeDialog->activateWindow();
}

void PlanNoteWidgetWin::fillCategories(PlanNoteForm* form, qlonglong selectedId, bool noneWhenMissing)
{
    // Lists every store category as a name and id pair, in the store's order; without a store the
    // list is empty.
    QVector<QPair<QString, qlonglong>> entries;
    if (m_store) {
        const QList<PlanNoteCategory> categories = m_store->getCategories();
        for (const PlanNoteCategory& category : categories)
            entries.append({ category.name, category.id });
    }
    form->setCategories(entries, selectedId, noneWhenMissing);
}

void PlanNoteWidgetWin::onAddButtonClicked()
{
    if (!m_store)
        return;
    // The add button acts as a toggle: a visible notice or add dialog is hidden and nothing new
    // opens.
    if (m_noticeDialog && m_noticeDialog->isVisible()) {
        m_noticeDialog->hide();
        return;
    }
    if (m_addDialog && m_addDialog->isVisible()) {
        m_addDialog->hide();
        return;
    }
    // Adding needs a category, so with none in the store a notice is shown instead of the form.
    if (m_store->getCategories().isEmpty()) {
        showNotice(QStringLiteral("提示"), QStringLiteral("暂无分类，请添加分类后再添加计划"));
        return;
    }
    if (!m_addDialog) {
        m_addDialog = makeDialog(QStringLiteral("添加计划"), QSize(450, 520), true);
        m_addDialog->setObjectName(QStringLiteral("planAddDialog"));
        m_addForm = new PlanNoteForm(false);
        m_addDialog->setContentWidget(m_addForm);
        // OK is enabled only while the form says its input is acceptable, and Return in the form
        // clicks it.
        auto* ok = m_addDialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        connect(m_addForm, &PlanNoteForm::acceptableChanged, ok, &QPushButton::setEnabled);
        connect(m_addForm, &PlanNoteForm::returnPressed, ok, &QPushButton::click);
        connect(m_addDialog, &CustomWidgetDialog::okClicked, this, &PlanNoteWidgetWin::onAddAccepted);
    }
    // Each opening starts from a fresh form on the shown day, preselecting the chosen category, or
    // -1 when all categories are shown.
    m_addForm->reset(m_shownDate);
    fillCategories(m_addForm, m_allCategories ? -1 : m_selectedCategoryId, false);
    if (!m_allCategories)
        qInfo() << "selected index:" << m_addForm->categoryCombo()->currentIndex();
    placeBelow(m_addDialog);
    m_addDialog->show();
    m_addDialog->raise();
    m_addDialog->activateWindow();
    m_addForm->nameEdit()->setFocus();
}

void PlanNoteWidgetWin::onAddAccepted()
{
    // An empty name after trimming does nothing.
    const QString name = m_addForm->trimmedName();
    if (name.isEmpty() || !m_store)
        return;
    if (!m_store->addPlan(name, m_addForm->date(), m_addForm->categoryId(), m_addForm->status(),
            m_addForm->progress(), nullptr)) {
        // The store tells the user; what was typed stays in the dialog.
        m_addDialog->show();
        return;
    }
    // Cleared after success, so the next opening or entry starts empty.
    m_addForm->reset(m_shownDate);
}

void PlanNoteWidgetWin::onPlanEditClicked(qlonglong planId)
{
    const int row = rowOf(planId);
    if (row < 0)
        return;
    // Filled from the plan as this window holds it, not re-read from the store.
    const PlanNoteItem plan = m_plans.at(row);
    if (!m_editDialog) {
        m_editDialog = makeDialog(QStringLiteral("编辑计划"), QSize(450, 520), true);
        m_editDialog->setObjectName(QStringLiteral("planEditDialog"));
        m_editForm = new PlanNoteForm(true);
        m_editDialog->setContentWidget(m_editForm);
        auto* ok = m_editDialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        connect(m_editForm, &PlanNoteForm::acceptableChanged, ok, &QPushButton::setEnabled);
        connect(m_editForm, &PlanNoteForm::returnPressed, ok, &QPushButton::click);
        connect(m_editDialog, &CustomWidgetDialog::okClicked, this, &PlanNoteWidgetWin::onEditAccepted);
    }
    // Kept for onEditAccepted and onPlanDeleted, which match notices against it.
    m_editPlanId = planId;
    m_editDialog->setProperty("editPlanId", planId);
    m_editForm->fill(plan.name, plan.scheduledTime, int(plan.status), int(plan.progressPercent));
    // A negative category id becomes -1, and noneWhenMissing lets the form show no category when
    // the plan's one is gone.
    fillCategories(m_editForm, plan.categoryId < 0 ? -1 : plan.categoryId, true);
    placeBelow(m_editDialog);
    m_editDialog->show();
    m_editDialog->raise();
    m_editDialog->activateWindow();
    m_editForm->nameEdit()->setFocus();
}

void PlanNoteWidgetWin::onEditAccepted()
{
    const QString name = m_editForm->trimmedName();
    if (name.isEmpty() || !m_store)
        return;
    // The plan may have been deleted while the dialog was open; a notice says so and nothing is
    // written.
    if (m_store->getPlan(m_editPlanId).id <= 0) {
        showNotice(QStringLiteral("提示"), QStringLiteral("该计划已被删除。"));
        return;
    }
    if (!m_store->updatePlan(
            m_editPlanId, name, m_editForm->status(), m_editForm->progress(), m_editForm->categoryId()))
        m_editDialog->show();
}

void PlanNoteWidgetWin::onPlanDeleteClicked(qlonglong planId)
{
    // A second click on a delete button while the question is open closes it instead of asking
    // again.
    if (m_deleteDialog && m_deleteDialog->isVisible()) {
        m_deleteDialog->close();
        return;
    }
    if (!m_store || rowOf(planId) < 0)
        return;
    m_deletePlanId = planId;
    // The program's own question, as every other deletion asks: above this
    // window even when it stays on top.
    m_deleteDialog = QuestionDialog::ask(this, QStringLiteral("确认删除"),
        QStringLiteral("确定要删除该计划吗？此操作不可撤销。"),
        { QStringLiteral("确定"), QStringLiteral("取消") }, [this, planId](int choice) {
            // The first choice confirms. The row goes away through the store's delete notice, not
            // here.
            m_deletePlanId = -1;
            if (choice == 0 && m_store)
                m_store->deletePlan(planId);
        });
    m_deleteDialog->setObjectName(QStringLiteral("planDeleteDialog"));
    m_deleteDialog->setProperty("deletePlanId", planId);
}

// Places the dialog 5px below the window, or 5px above it when it would pass the screen's bottom,
// then keeps it inside the available area. qMax pins a dialog larger than the area to the area's
// left or top edge.
void PlanNoteWidgetWin::placeBelow(QWidget* dialog)
{
    const QRect frame = frameGeometry();
    const ScreenArea area = ScreenAreas::at(frame.center());
    // Falls back to the primary screen when the window's centre is on no screen.
    const QRect a = area.available.isValid() ? area.available : ScreenAreas::primary().available;
    int x = frame.center().x() - dialog->width() / 2;
    int y = frame.bottom() + 1 + 5;
    // Example: with the frame's bottom at 700, a 520px dialog and the area's bottom at 1039, y is
    // 706 and 706 + 520 passes 1040, so the dialog goes above the frame.
    if (y + dialog->height() > a.bottom() + 1)
        y = frame.top() - 5 - dialog->height();
    x = qBound(a.left(), x, qMax(a.left(), a.right() + 1 - dialog->width()));
    y = qBound(a.top(), y, qMax(a.top(), a.bottom() + 1 - dialog->height()));
    dialog->move(x, y);
}

void PlanNoteWidgetWin::placeCentred(QWidget* dialog)
{
    // Centres the dialog on the window, clamped to the available area of the screen under the
    // window's centre.
    const QRect frame = frameGeometry();
    const ScreenArea area = ScreenAreas::at(frame.center());
    const QRect a = area.available.isValid() ? area.available : ScreenAreas::primary().available;
    int x = frame.center().x() - dialog->width() / 2;
    int y = frame.center().y() - dialog->height() / 2;
    x = qBound(a.left(), x, qMax(a.left(), a.right() + 1 - dialog->width()));
    y = qBound(a.top(), y, qMax(a.top(), a.bottom() + 1 - dialog->height()));
    dialog->move(x, y);
}

// Frame hooks

void PlanNoteWidgetWin::saveWinPos(const QPoint& pos)
{
    // Called by the frame with the window's new position; without settings nothing is saved.
    if (m_settings)
        m_settings->setWinPos(pos);
}

void PlanNoteWidgetWin::saveAutoShrinkEnabled(bool enabled)
{
    if (m_settings)
        m_settings->setAutoShrinkEnabled(enabled);
}

QVector<OperationMenuItem> PlanNoteWidgetWin::operationMenuItems()
{
    // Temporary hiding marks the window hidden only until restart, while the last item turns the
    // desktop display off in the settings.
    return { autoShrinkMenuItem(),
        { QStringLiteral("临时隐藏，重启恢复"),
            [this] {
                if (m_settings)
                    m_settings->setDesktopDisplayTemporarily(false);
                hide();
            } },
        { QStringLiteral("隐藏计划本"), [this] {
             if (m_settings)
                 m_settings->setDesktopDisplay(false);
             hide();
         } } };
}

bool PlanNoteWidgetWin::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press anywhere outside a visible dialog dismisses it. Presses inside the dialog or
    // its pop-ups, and presses on the button that opened it, are left alone. The event is passed
    // on in every case.
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
        for (CustomWidgetDialog* dialog :
            { m_addDialog.data(), m_editDialog.data(), m_deleteDialog.data(), m_noticeDialog.data() }) {
            if (!dialog || !dialog->isVisible() || isInside(dialog, watched) || opens(dialog, watched))
                continue;
            // Also checks geometry, so a press on the dialog's own area counts as inside even when
            // the watched object is not in its parent chain.
            if (!dialog->geometry().contains(global))
                dismiss(dialog);
        }
    }
    return DesktopWidgetWin::eventFilter(watched, event);
}

// The delete question goes away once answered; the other dialogs are kept.
void PlanNoteWidgetWin::dismiss(CustomWidgetDialog* dialog)
{
    if (dialog == m_deleteDialog)
        dialog->close();
    else
        dialog->hide();
}

// The button that opened a dialog closes it itself, by its click.
bool PlanNoteWidgetWin::opens(const QWidget* dialog, QObject* watched) const
{
    // The add button opens both the add dialog and the notice, so a press on it leaves either one
    // to the button's own toggle.
    if (watched == m_addButton)
        return dialog == m_addDialog || dialog == m_noticeDialog;
    if (dialog != m_deleteDialog)
        return false;
    // A delete button sits directly in its row; this matches the delete button of any row, not
    // only the one that opened the question.
    auto* row = watched->parent() ? qobject_cast<PlanNoteRowWidget*>(watched->parent()) : nullptr;
    return row && row->deleteButton() == watched;
}

void PlanNoteWidgetWin::showEvent(QShowEvent* event)
{
    DesktopWidgetWin::showEvent(event);
    // Waits 100ms after showing, so the fit uses the real list and scroll bar sizes.
    scheduleFit(100);
}

void PlanNoteWidgetWin::resizeEvent(QResizeEvent* event)
{
    DesktopWidgetWin::resizeEvent(event);
    // Fits at once, so rows follow the new width without waiting for the timer.
    fitRowWidths();
}
