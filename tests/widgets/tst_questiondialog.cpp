// The question a desktop window asks: its own top-level window above the
// window and every stay-on-top window, placed on the window's screen, and
// the answer each way of leaving it gives.
#include "customwidgetdialog.h"
#include "fakedesktop.h"
#include "questiondialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

// init gives every test a fresh FakeDesktopWin attached to m_attachment, and cleanup deletes it.
// windowGoneBeforeTheAnswer deletes the window itself and sets m_win to null, so cleanup's delete
// does nothing in that case.
class TestQuestionDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aboveEverythingOnTheWindowsScreen_data();
    void aboveEverythingOnTheWindowsScreen();
    void answers_data();
    void answers();
    void windowGoneBeforeTheAnswer();

private:
    // Shows a three-button question for m_win. The callback appends each answer it receives to
    // *answers, so a test can check both how often it fired and with what value.
    CustomWidgetDialog* ask(QVector<int>* answers);

    FakeAttachment m_attachment;
    FakeDesktopWin* m_win = nullptr;
};

void TestQuestionDialog::init()
{
    ScreenAreas::setSource(twoScreens);
    m_win = new FakeDesktopWin;
    m_win->setDesktopAttachment(&m_attachment);
}

void TestQuestionDialog::cleanup()
{
    delete m_win;
    ScreenAreas::setSource({});
}

CustomWidgetDialog* TestQuestionDialog::ask(QVector<int>* answers)
{
    return QuestionDialog::ask(m_win, QStringLiteral("选择计算方式"),
        QStringLiteral("请选择工作日或者非工作的处理方式："),
        { QStringLiteral("计算节假日和周末"), QStringLiteral("计算周末"), QStringLiteral("取消") },
        [answers](int choice) { answers->append(choice); });
}

// Expected geometry centres the 430 x 210 question on the window, then keeps it within the
// screen's work area. For a window at (800, 400), the centre is (950, 490), which gives (735,
// 385). level is passed to applyWindowIndex.
void TestQuestionDialog::aboveEverythingOnTheWindowsScreen_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QPoint>("windowPos");
    QTest::addColumn<QRect>("expected");
    // The window is 300 x 180, the question 430 x 210.
    QTest::newRow("over a stay-on-top window") << 1 << QPoint(800, 400) << QRect(735, 385, 430, 210);
    // At level 0 the geometry is the same as at level 1, so the window's layer does not move the
    // question.
    QTest::newRow("over a desktop-layer window") << 0 << QPoint(800, 400) << QRect(735, 385, 430, 210);
    // Centring on (1850, 990) would give (1635, 885). The question is pulled back so its right and
    // bottom edges end at 1920 and 1040.
    QTest::newRow("kept on the primary screen's work area")
        << 2 << QPoint(1700, 900) << QRect(1490, 830, 430, 210);
    // Centring would give x 1865, which lies on the first screen. The question is moved to 1920,
    // the second screen's left edge, while y 5 is unchanged.
    QTest::newRow("on the second screen, at its left edge")
        << 1 << QPoint(1930, 20) << QRect(1920, 5, 430, 210);
}

void TestQuestionDialog::aboveEverythingOnTheWindowsScreen()
{
    QFETCH(int, level);
    QFETCH(QPoint, windowPos);
    QFETCH(QRect, expected);
    m_win->applyWindowIndex(level);
    m_win->move(windowPos);
    m_win->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_win));

    QVector<int> answers;
    CustomWidgetDialog* question = ask(&answers);
    // The question is a separate top-level window, yet its parent is m_win.
    // windowGoneBeforeTheAnswer relies on Qt deleting the question together with that parent.
    QVERIFY(question->isWindow());
    QVERIFY(question->isVisible());
    QCOMPARE(question->parentWidget(), m_win);
    const Qt::WindowFlags flags = question->windowFlags();
    // Stay-on-top is required even for a window at desktop layer 0, and the stay-on-bottom hint
    // must be absent.
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnBottomHint));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(question->windowType(), Qt::Tool);
    QCOMPARE(question->windowModality(), Qt::NonModal); // nothing else is blocked
    QCOMPARE(question->geometry(), expected);
    QCOMPARE(question->title(), QStringLiteral("选择计算方式"));
    QCOMPARE(question->findChild<QLabel*>(QStringLiteral("questionText"))->text(),
        QStringLiteral("请选择工作日或者非工作的处理方式："));
    // Merely showing the question must not produce an answer.
    QVERIFY(answers.isEmpty());
}

// Each button answers with its index in the list passed to ask. The close button and Esc both
// answer -1.
void TestQuestionDialog::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("main choice") << "计算节假日和周末" << 0;
    QTest::newRow("second choice") << "计算周末" << 1;
    QTest::newRow("cancel button") << "取消" << 2;
    QTest::newRow("close button") << "close" << -1;
    QTest::newRow("Esc") << "escape" << -1;
}

void TestQuestionDialog::answers()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    m_win->show();
    QVector<int> answers;
    // The QPointer becomes null once the dialog is deleted, so the checks below can tell deletion
    // apart without touching a dangling pointer.
    QPointer<CustomWidgetDialog> question = ask(&answers);
    if (how == "escape") {
        QTest::keyClick(question, Qt::Key_Escape);
    } else if (how == "close") {
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    } else {
        // Buttons are matched by text among the content widget's children, which are the labels
        // passed in ask.
        for (QPushButton* button : question->contentWidget()->findChildren<QPushButton*>()) {
            if (button->text() == how)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    // Each way of leaving must call the callback exactly once.
    QCOMPARE(answers, QVector<int> { answer });
    QVERIFY(!question || !question->isVisible());
    // QTRY_VERIFY keeps running the event loop while it waits, so a deferred deletion still
    // passes.
    QTRY_VERIFY(!question); // deleted once answered
}

void TestQuestionDialog::windowGoneBeforeTheAnswer()
{
    m_win->show();
    QVector<int> answers;
    QPointer<CustomWidgetDialog> question = ask(&answers);
    // The question is deleted at once together with its parent, and the callback never fires.
    // Setting m_win to null keeps cleanup from deleting it a second time.
    delete m_win;
    m_win = nullptr;
    QVERIFY(!question);
    QVERIFY(answers.isEmpty());
}

QTEST_MAIN(TestQuestionDialog)
#include "tst_questiondialog.moc"
