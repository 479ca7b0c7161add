/*
 * Widget tests for CountDownCard, a card with a value label and a unit label. They check how the
 * card's width follows the value's length, the value font and the unit; the fixed and expanding
 * size policies; the refresh button's corner placement, click signal and hover tooltip; label
 * colours and fonts; and the translucent rounded tiles. They also check that a value change
 * repaints only what it must, and that the pixels then match a full repaint. The labels are found
 * by their order among the card's QLabel children.
 */
#include "countdowncard.h"
#include "simpletooltip.h"

#include <QImage>
#include <QLabel>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestCountDownCard : public QObject
{
    Q_OBJECT

private slots:
    void widthFollowsValueLength_data();
    void widthFollowsValueLength();
    void widthKeptWhileCounting_data();
    void widthKeptWhileCounting();
    void widthFromValueOrUnit();
    void expandingOnlySetsMinimum();
    void refreshButtonStaysInCorner();
    void refreshButtonSignalAndTooltip();
    void coloursAndFonts();
    void translucentBackground();
    void valueSizeHintFollowsLengthAndFont_data();
    void valueSizeHintFollowsLengthAndFont();
    void tickRepaintsWhatAFullPaintWould_data();
    void tickRepaintsWhatAFullPaintWould();
    void tickOfTheSameLengthLaysNothingOut();

private:
    // The value label is the card's first QLabel child and the unit label the second; any QLabel
    // created before them in the card would shift both.
    static QLabel* valueLabel(CountDownCard& card) { return card.findChildren<QLabel*>().at(0); }
    static QLabel* unitLabel(CountDownCard& card) { return card.findChildren<QLabel*>().at(1); }
};

void TestCountDownCard::widthFollowsValueLength_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("wider");
    // A value that gains a character (9 to 10, 999 to 1000) widens a fixed card; one of the same
    // length keeps its width.
    QTest::newRow("9 then 10 widens") << QStringLiteral("9") << QStringLiteral("10") << true;
    QTest::newRow("10 then 11 keeps") << QStringLiteral("10") << QStringLiteral("11") << false;
    QTest::newRow("999 then 1000 widens") << QStringLiteral("999") << QStringLiteral("1000") << true;
}

void TestCountDownCard::widthFollowsValueLength()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, wider);
    // false makes the card fixed-width, with minimum and maximum width equal.
    CountDownCard card(false);
    card.setUnit(QStringLiteral("天"));
    card.setValueFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 39));
    card.setValue(first);
    const int before = card.width();
    QCOMPARE(card.minimumWidth(), card.maximumWidth());
    card.setValue(second);
    QCOMPARE(card.width() > before, wider);
    // After each change the width equals requiredWidth.
    QCOMPARE(card.width(), card.requiredWidth());
}

void TestCountDownCard::widthKeptWhileCounting_data()
{
    QTest::addColumn<QStringList>("values");
    // While counting, the card keeps the width it already has: shorter values such as 99 after 100
    // or 9:59:59 after 10:00:00 do not shrink it, and going back up to 1000 fits the width already
    // held.
    QTest::newRow("100 to 99 seconds") << QStringList { "100", "99" };
    QTest::newRow("10 to 9 to 0") << QStringList { "10", "9", "0" };
    QTest::newRow("1000 down and up again") << QStringList { "1000", "999", "1000", "998" };
    QTest::newRow("time of day") << QStringList { "10:00:00", "9:59:59" };
}

void TestCountDownCard::widthKeptWhileCounting()
{
    QFETCH(QStringList, values);
    CountDownCard card(false);
    card.setUnit(QStringLiteral("秒"));
    card.setValueFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 39));
    card.setValue(values.first());
    const int width = card.width();
    for (const QString& value : values) {
        card.setValue(value);
        QCOMPARE(card.width(), width);
    }
    // A changed card (new unit) fits its value again.
    card.setUnit(QStringLiteral("分"));
    QCOMPARE(card.width(), card.requiredWidth());
    // The new fit may be narrower than the width held while counting.
    QVERIFY(card.width() <= width);
}

void TestCountDownCard::widthFromValueOrUnit()
{
    CountDownCard card(false);
    card.setValue(QStringLiteral("12"));
    QLabel* value = valueLabel(card);
    // For the two-character value 12 the expected width is the advance of three nines in the value
    // font, not of 12, plus 20 plus 15.
    const int fromValue = value->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 20 + 15;
    QCOMPARE(card.requiredWidth(), fromValue);

    // A long unit in a tiny value font decides the width instead.
    QFont tiny;
    tiny.setPixelSize(6);
    card.setValueFont(tiny);
    card.setUnit(QStringLiteral("非工作日非工作日"));
    // With a 6-pixel value font the eight-character unit is wider than any value, so its advance
    // plus the same 20 and 15 becomes the width.
    const int fromUnit = unitLabel(card)->fontMetrics().horizontalAdvance(QStringLiteral("非工作日非工作日")) + 20 + 15;
    QCOMPARE(card.requiredWidth(), fromUnit);
    QCOMPARE(card.width(), fromUnit);
}

void TestCountDownCard::expandingOnlySetsMinimum()
{
    // true gives an expanding card: only the minimum width is pinned to requiredWidth, and the
    // maximum stays unbounded.
    CountDownCard card(true);
    card.setValue(QStringLiteral("123"));
    QCOMPARE(card.minimumWidth(), card.requiredWidth());
    QCOMPARE(card.maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(card.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(CountDownCard(false).sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

void TestCountDownCard::refreshButtonStaysInCorner()
{
    CountDownCard card(true);
    QVERIFY(card.refreshButton()->isHidden());
    card.show(); // a hidden widget gets its resize events only when shown
    for (const QSize& size : {QSize(120, 90), QSize(300, 200), QSize(80, 60)}) {
        card.resize(size);
        // The button stays 16 by 16 at 5 pixels from the top and right edges; on a card 120 wide
        // its left edge is 120 - 16 - 5 = 99.
        QCOMPARE(card.refreshButton()->geometry(), QRect(card.width() - 16 - 5, 5, 16, 16));
    }
}

// While the button is hidden, hovering shows no tooltip. Once it is shown, a click emits
// refreshButtonClicked, hovering shows the tip centred on the button's top edge and 25 pixels
// below it, and leaving hides it.
void TestCountDownCard::refreshButtonSignalAndTooltip()
{
    QWidget window;
    auto* card = new CountDownCard(false, &window);
    card->setRefreshTooltip(QStringLiteral("当前不考虑节假日，只按周末计算。"));
    window.move(150, 100); // room for the tooltip on a 400 × 300 screen (offscreen at scale 2)
    window.show();
    QSignalSpy clicked(card, &CountDownCard::refreshButtonClicked);
    QPushButton* button = card->refreshButton();

    // Enter and Leave are sent straight to the button, so hover handling runs without moving a
    // real pointer.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY2(!card->toolTip()->isVisible(), "no tooltip for a hidden button");

    card->setRefreshVisible(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);

    QCoreApplication::sendEvent(button, &enter);
    SimpleToolTip* tip = card->toolTip();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("当前不考虑节假日，只按周末计算。"));
    const QPoint topCentre = card->mapToGlobal(QPoint(button->x() + button->width() / 2, button->y()));
    // A tip 100 wide under a top centre at (400, 200) is expected at (350, 225).
    QCOMPARE(tip->pos(), QPoint(topCentre.x() - tip->width() / 2, topCentre.y() + 25));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(!tip->isVisible());
}

void TestCountDownCard::coloursAndFonts()
{
    CountDownCard card(false);
    card.setValueColor(QColor(255, 0, 0));
    // Each colour is read in a palette group other than Active (Inactive here, Disabled below), so
    // the setters are expected to cover more than the active group.
    QCOMPARE(valueLabel(card)->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(valueLabel(card)->font().bold());
    QCOMPARE(unitLabel(card)->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    card.setUnitColor(QColor(QStringLiteral("#00FF00")));
    QCOMPARE(unitLabel(card)->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 255, 0));
    // A new value font keeps the value bold.
    card.setValueFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 30));
    QVERIFY(valueLabel(card)->font().bold());
    card.setUnitFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 30));
    // The 30-point unit font is not taken as it is: the unit's pixel size stays 12.
    QCOMPARE(unitLabel(card)->font().pixelSize(), 12);
    card.showUnit(false);
    QVERIFY(unitLabel(card)->isHidden());
    // No value was ever set, so the value still shows its initial 0.
    QCOMPARE(valueLabel(card)->text(), QStringLiteral("0"));
}

void TestCountDownCard::translucentBackground()
{
    // Faint white tiles under the value and the unit, rounded, and the
    // card's margins clear.
    QWidget host;
    host.setAttribute(Qt::WA_TranslucentBackground);
    auto* card = new CountDownCard(false, &host);
    card->setUnit(QStringLiteral("天"));
    card->setValueFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 39));
    card->adjustSize();
    card->layout()->activate();
    QImage image(card->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, so the window background is left out and only what the card
    // paints itself lands on the transparent image.
    card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const int x = card->width() / 2;
    // Two pixels down is inside the top margin, where nothing is painted.
    QCOMPARE(image.pixelColor(x, 2).alpha(), 0); // the top margin
    for (QLabel* label : { valueLabel(*card), unitLabel(*card) }) {
        const QRect tile = label->geometry();
        const QColor inside = image.pixelColor(x, tile.top() + 2);
        // The tile's alpha is about 30 out of 255, with a tolerance of 2 for blending rounding.
        QVERIFY2(qAbs(inside.alpha() - 30) <= 2, qPrintable(QString::number(inside.alpha())));
        QVERIFY(inside.red() >= 250);
        // The tile's exact corner pixel is fainter than its inside because the corners are
        // rounded.
        QVERIFY(image.pixelColor(tile.topLeft()).alpha() < inside.alpha()); // the rounded corner
    }
}

void TestCountDownCard::valueSizeHintFollowsLengthAndFont_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("pointSize"); // 0: the font stays
    QTest::addColumn<bool>("sameHint");
    // Same length and same font keep exactly the earlier size hint; a longer or shorter value, or
    // a 60-point font, changes it.
    QTest::newRow("same length") << QStringLiteral("03:04:04") << 0 << true;
    QTest::newRow("longer") << QStringLiteral("103:04:04") << 0 << false;
    QTest::newRow("shorter") << QStringLiteral("3:04") << 0 << false;
    QTest::newRow("same length, larger font") << QStringLiteral("03:04:04") << 60 << false;
}

void TestCountDownCard::valueSizeHintFollowsLengthAndFont()
{
    QFETCH(QString, next);
    QFETCH(int, pointSize);
    QFETCH(bool, sameHint);
    CountDownCard card(false);
    QFont font = card.font();
    font.setPointSize(20);
    card.setValueFont(font);
    card.setValue(QStringLiteral("03:04:05"));
    QLabel* value = valueLabel(card);
    const QSize before = value->sizeHint();
    if (pointSize > 0) {
        font.setPointSize(pointSize);
        card.setValueFont(font);
    }
    card.setValue(next);
    QCOMPARE(value->sizeHint() == before, sameHint);
    if (!sameHint) {
        // Measured anew: as a plain label with the same text and font measures it.
        QLabel plain(next);
        plain.setFont(value->font());
        // Margins are copied so that the plain label's hint is measured the same way as the value
        // label's.
        plain.setContentsMargins(value->contentsMargins());
        QCOMPARE(value->sizeHint(), plain.sizeHint());
    }
}

namespace {
// A window whose background differs from pixel to pixel, so that a part
// left unpainted or painted at the wrong place shows.
class StripedWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        // Solid fills only: a gradient's pixels depend on the area painted.
        QPainter painter(this);
        // A blue base, reddish stripes 3 pixels wide every 7 columns and a faint white line every
        // 5 rows give each pixel a colour that depends on its position.
        painter.fillRect(rect(), QColor(20, 40, 200));
        for (int x = 0; x < width(); x += 7)
            painter.fillRect(x, 0, 3, height(), QColor(200, 60, 20));
        for (int y = 0; y < height(); y += 5)
            painter.fillRect(0, y, width(), 1, QColor(255, 255, 255, 60));
    }
};

// The areas the value label was asked to repaint.
class PaintedAreas : public QObject
{
public:
    // Union of every paint region the filtered label received.
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Lets every event through; the filter only records.
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void TestCountDownCard::tickRepaintsWhatAFullPaintWould_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("onlyChangedPart"); // a tick repaints less than the whole value
    QTest::addColumn<QString>("family");
    const QString cjk = QStringLiteral("WenQuanYi Micro Hei");

    // Plain digits of the same length are expected to repaint only part of the label. Chinese
    // text, a change of length and kerned letters are expected to repaint it whole.
    QTest::newRow("last second") << "12:34:56"
                                 << "12:34:57" << 20 << false << true << cjk;
    QTest::newRow("minute turns") << "12:34:59"
                                  << "12:35:00" << 20 << false << true << cjk;
    QTest::newRow("first digit") << "100"
                                 << "099" << 39 << false << true << cjk;
    QTest::newRow("large font") << "23:59:59"
                                << "23:59:58" << 72 << false << true << cjk;
    // Italic glyphs reach past their advance, so the part repainted has to take in that overhang.
    QTest::newRow("italic reaches past its advance") << "00:17:48"
                                                     << "00:17:47" << 39 << true << true << cjk;
    QTest::newRow("decimal") << "1.25"
                             << "1.26" << 20 << false << true << cjk;
    QTest::newRow("Chinese text is repainted whole") << QStringLiteral("已结束")
                                                     << QStringLiteral("未开始") << 20 << false << false << cjk;
    QTest::newRow("other length") << "10"
                                  << "9" << 20 << false << false << cjk;
    QTest::newRow("kerned text is repainted whole") << "AV1"
                                                    << "AV2" << 39 << false << false << QStringLiteral("DejaVu Sans");
    // A face that is slanted by design, and one slanted by the renderer.
    QTest::newRow("oblique face") << "00:17:48"
                                  << "00:17:47" << 39 << true << true << QStringLiteral("DejaVu Sans");
    // At 110 points the slant overhang is large, and two digits change at once (48 to 11).
    QTest::newRow("slanted, very large") << "10:09:48"
                                         << "10:09:11" << 110 << true << true << cjk;
}

void TestCountDownCard::tickRepaintsWhatAFullPaintWould()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, pointSize);
    QFETCH(bool, italic);
    QFETCH(bool, onlyChangedPart);
    QFETCH(QString, family);

    StripedWindow window;
    auto* card = new CountDownCard(false, &window);
    QFont font(family, pointSize);
    font.setItalic(italic);
    card->setValueFont(font);
    card->setUnit(QStringLiteral("时分秒"));
    card->setValueColor(QColor(255, 255, 255));
    card->reserveValueLength(before.size() + 1);
    card->setValue(before);
    // The card sits at an offset inside the striped window, so a repaint one pixel off would
    // differ against the stripes.
    card->move(11, 13);
    card->adjustSize();
    window.resize(card->width() + 30, card->height() + 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Flushes pending paints, so the filter installed next records only the tick's repaint.
    QCoreApplication::processEvents();

    PaintedAreas areas;
    valueLabel(*card)->installEventFilter(&areas);
    card->setValue(after);
    QCoreApplication::processEvents();
    QVERIFY(!areas.painted.isEmpty());
    const QRect whole = valueLabel(*card)->contentsRect();
    // A partial repaint is one whose bounding box is narrower than the label's contents rectangle.
    QCOMPARE(areas.painted.boundingRect().width() < whole.width(), onlyChangedPart);

    QScreen* screen = window.windowHandle()->screen();
    // The screen after the tick is compared with the screen after a forced full repaint; any pixel
    // the partial repaint got wrong differs.
    const QImage ticked = screen->grabWindow(window.winId()).toImage();
    window.repaint();
    const QImage repainted = screen->grabWindow(window.winId()).toImage();
    QCOMPARE(ticked.size(), repainted.size());
    QVERIFY(ticked == repainted);

    // Any part of the value painted again (under a tooltip, say) is the same.
    QLabel* value = valueLabel(*card);
    const QRect contents = value->contentsRect();
    // Three partial repaints: the left third of the label, a 3 by 5 patch near the centre of the
    // contents, and a strip from 4 pixels inside the right edge of the contents reaching past it.
    // Each must leave the screen identical to the full repaint.
    const QRect parts[] = { QRect(0, 0, value->width() / 3, value->height()),
        QRect(contents.center().x(), contents.top() + 3, 3, 5),
        QRect(contents.right() - 4, 0, 10, value->height()) };
    for (const QRect& part : parts) {
        value->update(part);
        QCoreApplication::processEvents();
        QVERIFY2(screen->grabWindow(window.winId()).toImage() == repainted,
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())));
    }
}

// A tick of the same length must post no LayoutRequest to the window while the label's text still
// changes; a longer value does request layout and widens the card.
void TestCountDownCard::tickOfTheSameLengthLaysNothingOut()
{
    // Counts the LayoutRequest events that reach the window and lets every event through.
    struct LayoutRequests : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } requests;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* card = new CountDownCard(false);
    layout->addWidget(card);
    card->setUnit(QStringLiteral("时分秒"));
    card->setValue(QStringLiteral("12:34:56"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const int width = card->width();
    // Installed only after the window has settled, so layout requests from start-up are not
    // counted.
    window.installEventFilter(&requests);

    card->setValue(QStringLiteral("12:34:57"));
    QCoreApplication::processEvents();
    QCOMPARE(requests.count, 0);
    QCOMPARE(valueLabel(*card)->text(), QStringLiteral("12:34:57"));

    // A longer value is laid out and widens the card.
    card->setValue(QStringLiteral("112:34:57"));
    QCoreApplication::processEvents();
    QVERIFY(requests.count > 0);
    QVERIFY(card->width() > width);
}

// QTEST_MAIN here creates a QApplication, which the widgets and screen grabs need.
QTEST_MAIN(TestCountDownCard)
#include "tst_countdowncard.moc"
