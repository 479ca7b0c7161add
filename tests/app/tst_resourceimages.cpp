// ResourceImages: the program's pictures reach QML through the "res" image
// provider, at the size asked for, and nothing else is served.
#include "resourceimages.h"
#include "themeobject.h"
#include "windowshadow.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Tests for the "res" image provider, the URL interceptor that routes resource pictures to it, and
// the window shadow image. QTest runs each `_data` slot first and then runs the matching slot once
// per row.
class TestResourceImages : public QObject
{
    Q_OBJECT

private slots:
    void fittedSize_data();
    void fittedSize();
    void intercept_data();
    void intercept();
    void serves_data();
    void serves();
    void windowShadowIsClearUnderTheCard();
    void qmlImagesLoadThroughTheProvider();
};

void TestResourceImages::fittedSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    // An invalid or zero request means "no preference", so the picture keeps its natural size.
    QTest::newRow("nothing asked") << QSize(24, 24) << QSize() << QSize(24, 24);
    QTest::newRow("zero asked") << QSize(24, 24) << QSize(0, 0) << QSize(24, 24);
    QTest::newRow("square to square") << QSize(24, 24) << QSize(48, 48) << QSize(48, 48);
    // Fit inside the request while keeping the aspect ratio: scale = min(30/40, 30/20) = 0.75, so
    // 40x20 becomes 30x15.
    QTest::newRow("wide kept inside") << QSize(40, 20) << QSize(30, 30) << QSize(30, 15);
    QTest::newRow("tall kept inside") << QSize(20, 40) << QSize(30, 30) << QSize(15, 30);
    // A zero height leaves only the width to honour: 80/40 = 2, so the height follows as 20*2 =
    // 40.
    QTest::newRow("width only") << QSize(40, 20) << QSize(80, 0) << QSize(80, 40);
    // A negative side counts as unset, just like zero: 10/20 = 0.5 gives 20x10.
    QTest::newRow("height only") << QSize(40, 20) << QSize(-1, 10) << QSize(20, 10);
    // The scaled height 1*10/100 = 0.1 would round to nothing, so it is held at one pixel.
    QTest::newRow("never below one pixel") << QSize(100, 1) << QSize(10, 0) << QSize(10, 1);
    // Without a natural size there is no ratio to keep, so the request is returned as it is.
    QTest::newRow("no natural size") << QSize() << QSize(16, 16) << QSize(16, 16);
}

void TestResourceImages::fittedSize()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    QCOMPARE(ResourceImages::fittedSize(natural, requested), expected);
}

void TestResourceImages::intercept_data()
{
    using Type = QQmlAbstractUrlInterceptor::DataType;
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<QUrl>("expected");
    // Only URL strings for qrc pictures under /images/ are rewritten; the path after the "res"
    // host stays the same.
    QTest::newRow("picture") << QUrl("qrc:/images/close.svg") << int(Type::UrlString)
                             << QUrl("image://res/images/close.svg");
    QTest::newRow("QML file") << QUrl("qrc:/qml/main.qml") << int(Type::UrlString) << QUrl("qrc:/qml/main.qml");
    // The same picture URL requested as a QML file type is left alone, so the rewrite depends on
    // the data type as well as the path.
    QTest::newRow("picture loaded as QML") << QUrl("qrc:/images/close.svg") << int(Type::QmlFile)
                                           << QUrl("qrc:/images/close.svg");
    // Qt's own loader picks a bitmap's "@2x" variant.
    QTest::newRow("bitmap") << QUrl("qrc:/images/app.png") << int(Type::UrlString) << QUrl("qrc:/images/app.png");
    // Only qrc URLs are rewritten; local files and other image providers pass through unchanged.
    QTest::newRow("file on disk") << QUrl("file:///tmp/images/x.svg") << int(Type::UrlString)
                                  << QUrl("file:///tmp/images/x.svg");
    QTest::newRow("another provider") << QUrl("image://other/images/x.svg") << int(Type::UrlString)
                                      << QUrl("image://other/images/x.svg");
}

void TestResourceImages::intercept()
{
    QFETCH(QUrl, url);
    QFETCH(int, type);
    QFETCH(QUrl, expected);
    ResourceUrlInterceptor interceptor;
    // The integer column is cast back to the enum because the data table stores the type as an
    // int.
    const QUrl served = interceptor.intercept(url, QQmlAbstractUrlInterceptor::DataType(type));
    QCOMPARE(served, expected);
    // Whatever the provider serves maps back to the resource it came from.
    if (served.scheme() == QLatin1String("image") && served.host() == QLatin1String("res"))
        QCOMPARE(ResourceImages::resourcePath(served), QLatin1Char(':') + url.path());
}

void TestResourceImages::serves_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    // The provider's reported size is compared against this column, not against the drawn size.
    QTest::addColumn<QSize>("natural"); // invalid: nothing served
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("svg at its own size") << "images/tip.svg" << QSize() << QSize(24, 24) << QSize(24, 24);
    QTest::newRow("svg at twice the size") << "images/tip.svg" << QSize(48, 48) << QSize(24, 24) << QSize(48, 48);
    // For bitmaps the provider returns a null image, leaving them to Qt's own loader as the
    // interceptor does.
    QTest::newRow("bitmap left to Qt's loader") << "images/app.png" << QSize() << QSize() << QSize();
    QTest::newRow("missing picture") << "images/missing.svg" << QSize() << QSize() << QSize();
    QTest::newRow("outside the pictures") << "qml/main.qml" << QSize() << QSize() << QSize();
    // The id is refused even though it names an existing resource, because it leaves the images
    // folder once ".." is resolved.
    QTest::newRow("climbing out") << "images/../qml/main.qml" << QSize() << QSize() << QSize();
}

void TestResourceImages::serves()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, natural);
    QFETCH(QSize, drawn);
    ResourceImageProvider provider;
    QSize size;
    // `size` receives the picture's natural size, while the returned image has the fitted size.
    const QImage image = provider.requestImage(id, &size, requested);
    // A null image is expected exactly in the rows where nothing is drawn.
    QCOMPARE(image.isNull(), !drawn.isValid());
    if (!drawn.isValid())
        return;
    QCOMPARE(size, natural);
    QCOMPARE(image.size(), drawn);
    // Drawn, not an empty canvas: tip.svg is opaque in the middle.
    QCOMPARE(qAlpha(image.pixel(drawn.width() / 2, drawn.height() / 2)), 255);
}

void TestResourceImages::windowShadowIsClearUnderTheCard()
{
    const QImage shadow = WindowShadow::ninePatch();
    // The image holds one border on each side plus a 2-pixel middle that stretches over the card.
    const int size = 2 * WindowShadow::kBorder + 2;
    QCOMPARE(shadow.size(), QSize(size, size));
    const int middle = size / 2;
    // The middle lies under the card, so it must be fully transparent.
    QCOMPARE(qAlpha(shadow.pixel(middle, middle)), 0);
    QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0); // beyond the rounded outer corner
    // Darker towards the card, and never more than the shadow's strength.
    int previous = 0;
    // Walks down the top edge in the middle column, from the outer rim towards the card. Alpha
    // must rise strictly on each row and stay within kStrength of full opacity.
    for (int y = 0; y < WindowShadow::kSpread; ++y) {
        const int alpha = qAlpha(shadow.pixel(middle, y));
        QVERIFY2(alpha > previous, qPrintable(QString("row %1: %2").arg(y).arg(alpha)));
        QVERIFY(alpha <= qRound(255 * WindowShadow::kStrength));
        previous = alpha;
    }
    // Two pixels in from the top and two in from the left must match, which checks that the shadow
    // is symmetric.
    QCOMPARE(shadow.pixel(middle, 2), shadow.pixel(2, middle)); // the same on every side
}

void TestResourceImages::qmlImagesLoadThroughTheProvider()
{
    QStringList warnings;
    // QtMessageHandler is a plain function pointer, so the lambda cannot capture. It reaches the
    // local list through this static pointer instead.
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only warnings, criticals and fatals are collected; debug and info output is ignored.
        if (type != QtDebugMsg && type != QtInfoMsg)
            sink->append(text);
    });
    ThemeObject theme;
    QQmlApplicationEngine engine;
    // Installed before loadData, so the interceptor and provider are in place when the QML
    // resolves its image URLs.
    ResourceImages::install(&engine);
    // The theme is registered before loadData so that it exists while the objects are created.
    engine.rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    engine.loadData(R"(
        import QtQuick 2.15
        import QtQuick.Window 2.15
        import "qrc:/qml/controls"
        Window {
            width: 200; height: 200; visible: true
            SvgIcon { objectName: "icon"; width: 16; height: 16; source: "qrc:/images/close.svg" }
            BorderImage { objectName: "shadow"; width: 100; height: 100; source: "image://res/window-shadow"
                          border { left: 18; top: 18; right: 18; bottom: 18 } }
        })");
    // The previous handler is restored right after loading, so later messages no longer go to
    // `sink` and its local list.
    qInstallMessageHandler(previous);
    QCOMPARE(engine.rootObjects().size(), 1);
    QObject* root = engine.rootObjects().first();
    auto* icon = root->findChild<QQuickItem*>(QStringLiteral("icon"));
    QVERIFY(icon);
    // The qrc source written in the QML reads back in its rewritten form, which shows the
    // interceptor ran.
    QCOMPARE(icon->property("source").toUrl(), QUrl("image://res/images/close.svg"));
    QCOMPARE(icon->property("status").toInt(), 1); // Image.Ready
    auto* shadow = root->findChild<QQuickItem*>(QStringLiteral("shadow"));
    QVERIFY(shadow);
    // The shadow id "window-shadow" is served by the provider itself and has no resource file
    // behind it.
    QCOMPARE(shadow->property("status").toInt(), 1);
    // Any warning raised during loading, for example from a failed image request, fails the test
    // and is printed.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

// QTEST_MAIN builds a GUI application object, which the QML Window test needs.
QTEST_MAIN(TestResourceImages)
#include "tst_resourceimages.moc"
