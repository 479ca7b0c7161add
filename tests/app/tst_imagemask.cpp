// ImageMask: only the image's opaque pixels belong to the masked item.
#include "imagemask.h"
#include "qmltypes.h"
#include "resourceimages.h"
#include "themeobject.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestImageMask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hitTest_data();
    void hitTest();
    void noImageIsAPlainRectangle();
    void vectorImageFromResources();
    void targetGetsTheMaskInItsCoordinates();
    void circleButtonIgnoresTransparentCorners_data();
    void circleButtonIgnoresTransparentCorners();

private:
    // Lives as long as the test object, so the PNG written in initTestCase stays on disk for every
    // test function and is removed with the directory when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_png;
};

void TestImageMask::initTestCase()
{
    // 40 x 40: left half opaque; right half transparent except a faint strip
    // (alpha 20 of 255) at the bottom.
    QImage image(40, 40, QImage::Format_ARGB32);
    // Filled first because a QImage made with only a size and format starts with uninitialised
    // pixel data. Only the opaque half and the faint strip are drawn below.
    image.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Columns 0 to 19 are fully opaque. In columns 20 to 39, only rows 30 to 39 get alpha
            // 20, which is about 0.078 of full.
            if (x < 20)
                image.setPixel(x, y, qRgba(200, 0, 0, 255));
            else if (y >= 30)
                image.setPixel(x, y, qRgba(200, 0, 0, 20));
        }
    m_png = m_dir.filePath(QStringLiteral("mask.png"));
    QVERIFY(image.save(m_png));
    // Done once here, ahead of the QML that circleButtonIgnoresTransparentCorners loads.
    registerQmlTypes();
}

void TestImageMask::hitTest_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<qreal>("threshold");
    QTest::addColumn<bool>("inside");
    // The 40 x 40 image is stretched over a 100 x 100 item.
    QTest::newRow("opaque half") << QPointF(25, 50) << 0.1 << true;
    // Item x 75 maps to image x 30, which is transparent at row 20, the mapping of item y 50.
    QTest::newRow("transparent half") << QPointF(75, 50) << 0.1 << false;
    // Item y 90 maps to image row 36, inside the strip. Its alpha of about 0.078 is below 0.1, so
    // the point is out.
    QTest::newRow("faint strip under the threshold") << QPointF(75, 90) << 0.1 << false;
    // The same strip pixel counts as inside once the threshold, 0.05, is below its alpha of about
    // 0.078.
    QTest::newRow("faint strip over a lower threshold") << QPointF(75, 90) << 0.05 << true;
    QTest::newRow("left of the item") << QPointF(-1, 50) << 0.1 << false;
    // y 100 lies on the far edge of a 100-high item, and that edge counts as outside.
    QTest::newRow("below the item") << QPointF(25, 100) << 0.1 << false;
}

void TestImageMask::hitTest()
{
    QFETCH(QPointF, point);
    QFETCH(qreal, threshold);
    QFETCH(bool, inside);
    // Used alone, with no window and no target, so contains() is asked directly in the mask's own
    // coordinates.
    ImageMask mask;
    mask.setSize(QSizeF(100, 100));
    mask.setMaskSource(QUrl::fromLocalFile(m_png));
    mask.setAlphaThreshold(threshold);
    QCOMPARE(mask.contains(point), inside);
}

void TestImageMask::noImageIsAPlainRectangle()
{
    ImageMask mask;
    mask.setSize(QSizeF(30, 30));
    QVERIFY(mask.contains(QPointF(1, 1)));
    // A file that cannot be loaded leaves the mask as its plain bounding rectangle: it still holds
    // points inside and rejects points outside.
    mask.setMaskSource(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing.png"))));
    QVERIFY(mask.contains(QPointF(1, 1)));
    QVERIFY(!mask.contains(QPointF(31, 1)));
}

void TestImageMask::vectorImageFromResources()
{
    // tip.svg is a filled circle: corners out, centre in.
    ImageMask mask;
    mask.setSize(QSizeF(48, 48));
    // Counts maskSourceChanged. Setting the same URL a second time must not emit again.
    QSignalSpy changed(&mask, &ImageMask::maskSourceChanged);
    mask.setMaskSource(QUrl(QStringLiteral("qrc:/images/tip.svg")));
    mask.setMaskSource(QUrl(QStringLiteral("qrc:/images/tip.svg")));
    QCOMPARE(changed.count(), 1);
    mask.setAlphaThreshold(0.1);
    // On a 48 x 48 circle, points 2 px in from opposite corners are about 31 px from the centre,
    // beyond the 24 px radius. (24, 8) is only 16 px away.
    QVERIFY(!mask.contains(QPointF(2, 2)));
    QVERIFY(!mask.contains(QPointF(46, 46)));
    QVERIFY(mask.contains(QPointF(24, 8)));
    // Resized: drawn again at the new size.
    mask.setSize(QSizeF(96, 96));
    QVERIFY(mask.contains(QPointF(48, 16)));
    QVERIFY(!mask.contains(QPointF(4, 4)));
}

void TestImageMask::targetGetsTheMaskInItsCoordinates()
{
    QQuickItem button;
    button.setSize(QSizeF(200, 100));
    // A child of the button at (100, 0), so button x 100 to 200 becomes mask x 0 to 100.
    auto* mask = new ImageMask(&button); // over the right half of the button
    mask->setPosition(QPointF(100, 0));
    mask->setSize(QSizeF(100, 100));
    mask->setMaskSource(QUrl::fromLocalFile(m_png));
    mask->setAlphaThreshold(0.1);
    // Installs the mask as the button's containmentMask. Button points are then tested through the
    // mask, e.g. button (125, 50) becomes mask (25, 50), then image x 10, which is opaque.
    mask->setTarget(&button);
    QCOMPARE(button.containmentMask(), mask);
    QVERIFY(button.contains(QPointF(125, 50))); // the mask's opaque half
    QVERIFY(!button.contains(QPointF(175, 50))); // its transparent half
    QVERIFY(!button.contains(QPointF(25, 50))); // outside the mask
    // Clearing the target also clears the button's containmentMask, so the button goes back to its
    // own 200 x 100 bounds.
    mask->setTarget(nullptr);
    QCOMPARE(button.containmentMask(), nullptr);
    QVERIFY(button.contains(QPointF(25, 50)));
}

void TestImageMask::circleButtonIgnoresTransparentCorners_data()
{
    QTest::addColumn<bool>("provider");
    QTest::newRow("resource file") << false;
    // As in the program, where the picture's URL is the image provider's.
    QTest::newRow("image provider") << true;
}

void TestImageMask::circleButtonIgnoresTransparentCorners()
{
    QFETCH(bool, provider);
    // Declared before the engine so it is destroyed after it, while QML still bound to `theme` is
    // being torn down.
    ThemeObject theme;
    QQmlApplicationEngine engine;
    if (provider)
        ResourceImages::install(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    engine.loadData(R"(
        import QtQuick 2.15
        import QtQuick.Window 2.15
        import "qrc:/qml/controls"
        Window {
            width: 200; height: 200; visible: true
            property int clicks: 0
            CircleButton { objectName: "button"; x: 50; y: 50; diameter: 100
                           source: "qrc:/images/tip.svg"; onClicked: clicks++ }
        })");
    QCOMPARE(engine.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Window (54, 54) is button-local (4, 4). That is about 65 px from the centre (50, 50) of the
    // 100 px circle, so it falls in a transparent corner and no click is counted.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(54, 54)); // corner of the box
    QCOMPARE(window->property("clicks").toInt(), 0);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100)); // centre
    QCOMPARE(window->property("clicks").toInt(), 1);
}

QTEST_MAIN(TestImageMask)
#include "tst_imagemask.moc"
