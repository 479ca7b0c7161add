/*
 * Exercises CustomWidgetDialog, a frameless dialog whose parts are child widgets with fixed object
 * names, which the tests reach through findChild, so renaming a child breaks them. Each test
 * function builds its own dialog. They check the default size, window type and texts; that the
 * footer is shown only while a button is; that replacing the content unparents the old widget;
 * that each button hides the dialog before its signal fires; that a press near the top drags the
 * window while a lower one does not; and that a left press outside cancels it.
 */
#include "customwidgetdialog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TestCustomWidgetDialog : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void footerFollowsButtons_data();
    void footerFollowsButtons();
    void contentReplaced();
    void buttonsHideThenEmit_data();
    void buttonsHideThenEmit();
    void dragsByHeaderOnly();
    void pressOutsideCancels();
};

void TestCustomWidgetDialog::defaults()
{
    CustomWidgetDialog dialog;
    QCOMPARE(dialog.size(), QSize(430, 299));
    // Masking with Qt::WindowType_Mask keeps only the window type, so the Dialog comparison
    // ignores hint bits such as the frameless one checked next.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // findChild searches recursively by object name, and QVERIFY2 prints the missing name as the
    // failure message.
    for (const char* name : {"contentWidget", "headerWidget", "titleLabel", "closeButton", "bodyWidget",
                             "footerWidget", "okButton", "cancelButton"})
        QVERIFY2(dialog.findChild<QWidget*>(QLatin1String(name)), name);
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("取消"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->text(), QStringLiteral("×"));

    // The setters must change the same child widgets that were found by name above.
    dialog.setTitle(QStringLiteral("添加计划"));
    dialog.setButtonTexts(QStringLiteral("保存"), QStringLiteral("放弃"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("添加计划"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("保存"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("放弃"));
}

void TestCustomWidgetDialog::footerFollowsButtons_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("both") << true << true;
    QTest::newRow("cancel only") << false << true;
    QTest::newRow("ok only") << true << false;
    QTest::newRow("none") << false << false;
}

void TestCustomWidgetDialog::footerFollowsButtons()
{
    QFETCH(bool, ok);
    QFETCH(bool, cancel);
    CustomWidgetDialog dialog;
    // Hiding both buttons first gives every row the same starting state, so a row that shows a
    // button also proves that the footer comes back.
    dialog.setButtonsVisible(false, false);
    dialog.setButtonsVisible(ok, cancel);
    // isVisibleTo is judged against the unshown dialog, so no window has to appear. The footer is
    // expected exactly when at least one button is visible.
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("footerWidget"))->isVisibleTo(&dialog), ok || cancel);
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("okButton"))->isVisibleTo(&dialog), ok);
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("cancelButton"))->isVisibleTo(&dialog), cancel);
}

void TestCustomWidgetDialog::contentReplaced()
{
    CustomWidgetDialog dialog;
    auto* first = new QLabel(QStringLiteral("一"));
    auto* second = new QLabel(QStringLiteral("二"));
    dialog.setContentWidget(first);
    dialog.setContentWidget(second);
    QLayout* body = dialog.findChild<QWidget*>(QStringLiteral("bodyWidget"))->layout();
    // The body layout keeps only the newest content. The first label is taken out and left without
    // a parent, so the test owns it and deletes it.
    QCOMPARE(body->count(), 1);
    QCOMPARE(body->itemAt(0)->widget(), second);
    QCOMPARE(first->parent(), nullptr);
    delete first;

    // Passing nullptr empties the body and unparents the current content, after which
    // contentWidget() reports none.
    dialog.setContentWidget(nullptr);
    QCOMPARE(body->count(), 0);
    QCOMPARE(second->parent(), nullptr);
    delete second;
    QCOMPARE(dialog.contentWidget(), nullptr);
}

void TestCustomWidgetDialog::buttonsHideThenEmit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("ok") << QStringLiteral("okButton") << QByteArray(SIGNAL(okClicked()));
    QTest::newRow("cancel") << QStringLiteral("cancelButton") << QByteArray(SIGNAL(cancelClicked()));
    QTest::newRow("close") << QStringLiteral("closeButton") << QByteArray(SIGNAL(closeClicked()));
}

void TestCustomWidgetDialog::buttonsHideThenEmit()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    CustomWidgetDialog dialog;
    dialog.show();
    // QSignalSpy accepts the SIGNAL() string stored in the row, so one test body covers all three
    // buttons. The others spy watches okClicked for the cancel and close rows.
    QSignalSpy spy(&dialog, signal.constData());
    QSignalSpy others(&dialog, &CustomWidgetDialog::okClicked);
    QList<bool> visibleAtSignal;
    // The lambda is connected to all three signals and records the dialog's visibility at each
    // emission. A single false entry proves that exactly one signal fired and that the dialog was
    // already hidden by then.
    const auto record = [&] { visibleAtSignal << dialog.isVisible(); };
    connect(&dialog, &CustomWidgetDialog::okClicked, &dialog, record);
    connect(&dialog, &CustomWidgetDialog::cancelClicked, &dialog, record);
    connect(&dialog, &CustomWidgetDialog::closeClicked, &dialog, record);

    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(spy.size(), 1);
    QCOMPARE(visibleAtSignal, QList<bool>{false});
    QVERIFY(!dialog.isVisible());
    if (button != QLatin1String("okButton"))
        QCOMPARE(others.size(), 0);
}

void TestCustomWidgetDialog::dragsByHeaderOnly()
{
    CustomWidgetDialog dialog;
    dialog.move(200, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow* window = dialog.windowHandle();

    // Pressing at y 20 and moving by (30, 20) moves the dialog from (200, 200) to (230, 220).
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(window, QPoint(130, 40));
    // Where the cursor now is: the dialog moved under it.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(dialog.pos(), QPoint(230, 220));

    // A press at y 150 is outside the dragging area, so moving by (50, 20) leaves the position
    // unchanged.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseMove(window, QPoint(150, 170));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 170));
    QCOMPARE(dialog.pos(), QPoint(230, 220));
}

void TestCustomWidgetDialog::pressOutsideCancels()
{
    CustomWidgetDialog dialog;
    dialog.move(100, 100);
    dialog.show();
    QSignalSpy cancelled(&dialog, &CustomWidgetDialog::cancelClicked);
    QWidget other;

    // eventFilter is called directly with an unrelated watched object, and only the global
    // position and the button vary between the three events. The dialog at (100, 100), 430 × 299,
    // covers global x 100 to 529 and y 100 to 398, so (150, 150) is inside and the press passes
    // through.
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(150, 150), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!dialog.eventFilter(&other, &inside));
    QVERIFY(dialog.isVisible());

    // A right press, even far outside the dialog, is neither consumed nor cancels.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(900, 900), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QVERIFY(!dialog.eventFilter(&other, &right));
    QVERIFY(dialog.isVisible());

    // A left press at (900, 900) lies outside the dialog, so the filter consumes it, hides the
    // dialog and emits cancelClicked once.
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(900, 900), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QVERIFY2(dialog.eventFilter(&other, &outside), "the press is consumed");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(cancelled.size(), 1);
}

// QTEST_MAIN runs every private slot. The moc include below is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestCustomWidgetDialog)
#include "tst_customwidgetdialog.moc"
