/*
 * Builds a fake desktop window holding four countdown cards, its operation menu, a confirmation
 * dialog and a tooltip as a Qt Test case. Each one is drawn with WidgetSnapshot::render, saved as
 * a PNG and checked at a few pixels. initTestCase runs before the other slots and chooses the
 * folder that path() writes into. The QTemporaryDir member keeps a fallback folder alive for the
 * whole run. The pixel checks compare exact colours at fixed points, so they depend on the font,
 * sizes and styles set here.
 */
#include "countdowncard.h"
#include "customwidgetdialog.h"
#include "fakedesktop.h"
#include "simpletooltip.h"
#include "widgetsnapshot.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Renders a sample desktop window, its operation menu, a dialog and the
// tooltip. Set COUNTDOWN_SNAPSHOT_DIR to keep the pictures.
class TestSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameWithCards();
    void operationMenu();
    void dialogAndTooltip();

private:
    // Builds "<folder>/<name>.png". m_dir is only set in initTestCase, so this must not be called
    // before that slot has run.
    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name + QStringLiteral(".png"); }
    static QColor pixelAt(const QImage& image, const QPoint& p) { return image.pixelColor(p); }

    // The temporary folder is removed with the test object, so pictures written there are lost
    // unless COUNTDOWN_SNAPSHOT_DIR names a folder.
    QTemporaryDir m_temp;
    QString m_dir;
};

void TestSnapshot::initTestCase()
{
    const QByteArray dir = qgetenv("COUNTDOWN_SNAPSHOT_DIR");
    // An unset or empty variable falls back to the temporary folder. A set one is read as local
    // 8-bit text, so non-ASCII paths follow the system encoding.
    m_dir = dir.isEmpty() ? m_temp.path() : QString::fromLocal8Bit(dir);
    // mkpath also succeeds when the folder already exists, so an existing folder is reused and
    // files in it with the same names are overwritten.
    QVERIFY(QDir().mkpath(m_dir));
    // One fixed application font keeps text widths, and with them the window size and the pixel
    // positions checked below, the same between runs.
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 10));
}

void TestSnapshot::frameWithCards()
{
    FakeDesktopWin win;
    win.record.backgroundColor = QStringLiteral("#000000");
    win.record.backgroundOpacity = 60;
    win.content->setText(QStringLiteral("距离春节还有"));
    win.content->setAlignment(Qt::AlignCenter);
    win.content->setStyleSheet(QStringLiteral("color: white; font-size: 28pt; font-weight: bold; "
                                              "padding-left: 100px; padding-right: 100px;"));
    // The cards share one row with no spacing and no margins, so the row is exactly as wide as the
    // cards put together.
    auto* cards = new QWidget(&win);
    auto* row = new QHBoxLayout(cards);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    const QVector<QPair<QString, QString>> values{{QStringLiteral("12"), QStringLiteral("天")},
                                                  {QStringLiteral("1"), QStringLiteral("周")},
                                                  {QStringLiteral("9"), QStringLiteral("工作日")},
                                                  {QStringLiteral("03:04:05"), QStringLiteral("时分秒")}};
    for (const auto& v : values) {
        auto* card = new CountDownCard(false, cards);
        card->setValueFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 39));
        card->setUnitFont(QFont(QStringLiteral("WenQuanYi Micro Hei")));
        card->setValueColor(Qt::white);
        card->setValue(v.first);
        card->setUnit(v.second);
        // Only the working-day card, with unit "工作日", shows its refresh control; the other three
        // hide it.
        card->setRefreshVisible(v.second == QStringLiteral("工作日"));
        row->addWidget(card);
    }
    win.layout()->addWidget(cards);
    win.layout()->setAlignment(cards, Qt::AlignHCenter);
    win.addToolButton(QStringLiteral(":/images/countdown_icon.svg"), 18, 9, [] { return QString(); });
    win.move(200, 200);
    win.show();
    // adjustSize after show lets the window take its final size from the text and card row just
    // added, before the picture is taken.
    win.adjustSize();
    QVERIFY(QTest::qWaitForWindowExposed(&win));

    // The picture is taken only after the window is exposed, so the render sees its final size.
    const QImage image = WidgetSnapshot::render(&win);
    QVERIFY(image.save(path(QStringLiteral("frame-cards"))));
    // The picture must match the window size exactly, which ties the image to the window's size in
    // its own units.
    QCOMPARE(image.size(), win.size());
    // The top-left corner must be fully transparent while a point 3 pixels below the top middle is
    // mostly opaque (alpha above 150). Together these show that the frame draws its background but
    // leaves the corner clear.
    QCOMPARE(pixelAt(image, QPoint(0, 0)).alpha(), 0);
    QVERIFY(pixelAt(image, QPoint(image.width() / 2, 3)).alpha() > 150);
    // The window must be at least as wide as the card row, so the cards are not cut off.
    QVERIFY(win.width() >= cards->width());
}

void TestSnapshot::operationMenu()
{
    FakeDesktopWin win;
    win.move(600, 200);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    // The menu is asked for only after the window is exposed. operationMenu() is then expected to
    // return the dialog that was just shown, which is waited on in turn.
    win.showOperationMenu();
    CustomWidgetDialog* menu = win.operationMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage image = WidgetSnapshot::render(menu);
    QVERIFY(image.save(path(QStringLiteral("operation-menu"))));
    // The menu size is checked exactly at 300 x 300, together with a light grey at (150, 28) and
    // white at (290, 150), 10 pixels in from the right edge.
    QCOMPARE(image.size(), QSize(300, 300));
    QCOMPARE(pixelAt(image, QPoint(150, 28)), QColor(QStringLiteral("#f2f2f2")));
    QCOMPARE(pixelAt(image, QPoint(290, 150)), QColor(Qt::white));
    // The window is also saved on its own, with no content set, through the save shortcut rather
    // than render plus QImage::save.
    QVERIFY(WidgetSnapshot::save(&win, path(QStringLiteral("frame-empty"))));
}

void TestSnapshot::dialogAndTooltip()
{
    CustomWidgetDialog dialog;
    dialog.setTitle(QStringLiteral("确认删除"));
    auto* text = new QLabel(QStringLiteral("确定要删除该计划吗？此操作不可撤销。"));
    text->setWordWrap(true);
    text->setContentsMargins(16, 0, 16, 0);
    text->setStyleSheet(QStringLiteral("QLabel {   font-size: 16px;   color: #2C3E50;   padding-top: 10px;}"));
    dialog.setContentWidget(text);
    // The fixed 360 x 220 size puts (330, 185), near the bottom right, on the "#1890ff" blue that
    // the check below expects.
    dialog.setFixedSize(360, 220);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = WidgetSnapshot::render(&dialog);
    QVERIFY(image.save(path(QStringLiteral("dialog"))));
    QCOMPARE(pixelAt(image, QPoint(330, 185)), QColor(QStringLiteral("#1890ff")));

    SimpleToolTip tip;
    tip.setText(QStringLiteral("全屏显示"));
    // The tooltip is rendered right after showAt, without waiting for it to be exposed.
    tip.showAt(QPoint(300, 300));
    const QImage tipImage = WidgetSnapshot::render(&tip);
    QVERIFY(tipImage.save(path(QStringLiteral("tooltip"))));
    // The tooltip picture keeps a transparent top-left corner, while a point 2 pixels below its
    // top middle must be pure black.
    QCOMPARE(pixelAt(tipImage, QPoint(0, 0)).alpha(), 0);
    QCOMPARE(pixelAt(tipImage, QPoint(tipImage.width() / 2, 2)), QColor(Qt::black));
}

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
