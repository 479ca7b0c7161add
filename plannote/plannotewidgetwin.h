/*
 * Declares the plan-note desktop window built on DesktopWidgetWin. It holds the shown day, a
 * category filter and a copy of the plans on show. Button clicks, row signals and the store's plan
 * signals reach it through its public slots and turn into list updates. Private helpers find,
 * fill, insert and remove rows by plan id and day, and two timers are held for width fitting and
 * the day check. The getters hand child widgets, dialogs and forms to callers outside the class.
 */
#pragma once

#include "desktopwidgetwin.h"
#include "plannoteitem.h"
#include "plannoterowwidget.h"

#include <QDate>
#include <QPointer>

#include <functional>

class PlanNoteCommon;
class PlanNoteForm;
class PlanNoteMananger;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QToolButton;

// The one desktop window of the plan notes: the plans of one day, all
// categories or one, with status, progress and star per plan, and small
// dialogs to add, edit and delete plans. Every change goes through the
// store; the window redraws from the store's signals.
class PlanNoteWidgetWin : public DesktopWidgetWin
{
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;

    PlanNoteWidgetWin(PlanNoteMananger* store, PlanNoteCommon* settings, QWidget* parent = nullptr);

    // The window manager passes true for a window it has just created and false when the display
    // level is unchanged, so the level is only applied again on a fresh window.
    void applySettings(bool applyLevel);
    DesktopWinSettings desktopSettings() const override;

    // "Today" for the shown day and its change at midnight; the store's day unless set.
    void setClock(Clock clock);
    QDate shownDate() const { return m_shownDate; }
    void setShownDate(const QDate& date);
    bool showsAllCategories() const { return m_allCategories; }
    qlonglong selectedCategoryId() const { return m_selectedCategoryId; }
    void selectCategory(qlonglong id); // −1: all categories
    // Returns a copy of m_plans, the plans the list currently holds.
    QList<PlanNoteItem> shownPlans() const { return m_plans; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QListWidget* taskList() const { return m_taskList; }
    QList<QPushButton*> categoryButtons() const;
    PlanNoteRowWidget* rowWidget(int row) const;
    QToolButton* prevDateButton() const { return m_prevButton; }
    QToolButton* nextDateButton() const { return m_nextButton; }
    QToolButton* addButton() const { return m_addButton; }
    CustomWidgetDialog* addDialog() const { return m_addDialog; }
    CustomWidgetDialog* editDialog() const { return m_editDialog; }
    CustomWidgetDialog* deleteDialog() const { return m_deleteDialog; }
    CustomWidgetDialog* noticeDialog() const { return m_noticeDialog; }
    PlanNoteForm* addForm() const { return m_addForm; }
    PlanNoteForm* editForm() const { return m_editForm; }
    QString effectiveFontFamily() const { return m_effectiveFamily; }
    bool usesDarkListStyle() const { return m_darkListStyle; }

    static QString dateText(const QDate& date);

public slots:
    void onPrevDateClicked();
    void onNextDateClicked();
    void onAddButtonClicked();
    void onPlanStatusChanged(qlonglong planId, int status);
    void onPlanEditClicked(qlonglong planId);
    void onPlanDeleteClicked(qlonglong planId);
    // Slots for the store's signals; each of the three below names the one plan concerned by its
    // id.
    void onPlansChanged();
    void onPlanAdded(qlonglong planId);
    void onPlanUpdated(qlonglong planId);
    void onPlanDeleted(qlonglong planId);
    // Moves a shown "today" on to the new day once the date changed.
    void checkDayChange();
    void fitRowWidths();

protected:
    void saveWinPos(const QPoint& pos) override;
    void saveAutoShrinkEnabled(bool enabled) override;
    QVector<OperationMenuItem> operationMenuItems() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUi();
    void styleWindow();
    void styleList();
    void rebuildCategoryBar();
    void updateDateLabel();
    bool belongs(const PlanNoteItem& plan) const;
    QListWidgetItem* addRow(const PlanNoteItem& plan, int row);
    PlanNoteRowWidget* makeRowWidget(const PlanNoteItem& plan);
    PlanNoteRowWidget::Look rowLook() const;
    void fillRow(int row, const PlanNoteItem& plan);
    int rowOf(qlonglong planId) const;
    int insertionRow(const QDate& day) const;
    void insertPlan(const PlanNoteItem& plan);
    void removePlan(qlonglong planId);
    void scheduleFit(int ms);
    void onRowStatusClicked(qlonglong planId);
    void onRowStarClicked(qlonglong planId);
    void onAddAccepted();
    void onEditAccepted();
    CustomWidgetDialog* makeDialog(const QString& title, const QSize& size, bool closeButton);
    void showNotice(const QString& title, const QString& text);
    bool opens(const QWidget* dialog, QObject* watched) const;
    void dismiss(CustomWidgetDialog* dialog);
    void placeBelow(QWidget* dialog);
    void placeCentred(QWidget* dialog);
    void fillCategories(PlanNoteForm* form, qlonglong selectedId, bool noneWhenMissing);
    QColor fontColor() const;
    QPixmap tinted(const QString& icon, int size) const;
    QDate today() const;

    PlanNoteMananger* m_store;
    PlanNoteCommon* m_settings;
    // Empty until setClock() is called; while empty, today comes from the store.
    Clock m_clock;

    QDate m_shownDate;
    // The day last taken as today, which a date change is measured against.
    QDate m_lastToday;
    // Paired with m_selectedCategoryId: an id of -1 there stands for all categories, as
    // selectCategory(-1) does.
    bool m_allCategories = true;
    qlonglong m_selectedCategoryId = -1;
    QList<PlanNoteItem> m_plans;

    QString m_fontFamily;
    QString m_customFontFile;
    QString m_effectiveFamily;
    QString m_backgroundColor;
    int m_backgroundOpacity = 12;
    QString m_fontColor;
    int m_fontSize = 39;
    bool m_darkListStyle = false;

    QLabel* m_title = nullptr;
    QLabel* m_countdownTime = nullptr; // label_countdowntime, never shown here
    QWidget* m_categoryBar = nullptr;
    QHBoxLayout* m_categoryLayout = nullptr;
    QListWidget* m_taskList = nullptr;
    QToolButton* m_prevButton = nullptr;
    QLabel* m_dateLabel = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_addButton = nullptr;

    // Unlike the widget pointers these have no nullptr default, so the constructor must create
    // both before any use.
    QTimer* m_fitTimer;
    QTimer* m_dayTimer;

    // Made on first use, kept; closing only hides them.
    QPointer<CustomWidgetDialog> m_addDialog;
    QPointer<CustomWidgetDialog> m_editDialog;
    // A QuestionDialog: made for each question, gone once answered.
    QPointer<CustomWidgetDialog> m_deleteDialog;
    QPointer<CustomWidgetDialog> m_noticeDialog;
    QLabel* m_noticeText = nullptr;
    PlanNoteForm* m_addForm = nullptr;
    PlanNoteForm* m_editForm = nullptr;
    // Plan id the edit dialog acts on; -1 as long as none has been chosen.
    qlonglong m_editPlanId = -1;
    // Plan id the delete question is about; -1 as long as none has been chosen.
    qlonglong m_deletePlanId = -1;
};
