// Renders the real main window and its windows headless to PNG files.
//   snapshots OUTDIR [NAME...]      pictures NAME@<scale>x.png (all by default)
//   snapshots --list                the names and what each shows
// Run it through ./scripts/snapshots, which sets the offscreen platform, the
// software scene graph, a private HOME and the scale factors 1 and 2.
#include "productlinks.h"
#include "session.h"
#include "widgetsnapshot.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Transparent parts of a window (its shadow margin) drawn over a plain
// desktop colour, so that the shadow shows in the picture.
QImage onBackdrop(const QImage& grabbed)
{
    QImage picture(grabbed.size(), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(grabbed.devicePixelRatio());
    picture.fill(QColor(QStringLiteral("#C8CDD5")));
    QPainter painter(&picture);
    painter.drawImage(QRectF(QPointF(0, 0), grabbed.size() / grabbed.devicePixelRatio()), grabbed);
    return picture;
}

// Qt 5.15's offscreen platform divides a window's size by the scale factor
// when the window is first shown (1000 x 700 becomes 500 x 350 at scale 2);
// a resize afterwards is applied correctly. This puts the size back.
class OffscreenScaleFix : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            const auto* resize = static_cast<QResizeEvent*>(event);
            const QSize old = resize->oldSize();
            const qreal factor = window->devicePixelRatio();
            if (factor > 1.0 && old.isValid() && !m_fixed.contains(window)
                && qAbs(resize->size().width() * factor - old.width()) <= 1
                && qAbs(resize->size().height() * factor - old.height()) <= 1) {
                m_fixed.insert(window);
                QMetaObject::invokeMethod(
                    window, [window, old] { window->resize(old); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<QWindow*> m_fixed;
};

// The window's picture in device pixels. The offscreen backing store has no
// alpha channel (transparent parts come out black), so the content item is
// rendered on its own, which keeps the alpha, over the window's colour. Falls
// back to the screen grab when that fails.
QImage grab(QQuickWindow* window)
{
    const qreal dpr = window->effectiveDevicePixelRatio();
    const QSize pixels(qRound(window->width() * dpr), qRound(window->height() * dpr));
    QSharedPointer<QQuickItemGrabResult> result = window->contentItem()->grabToImage(pixels);
    if (result) {
        QEventLoop loop;
        QObject::connect(result.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        QImage content = result->image();
        if (!content.isNull()) {
            QImage picture(content.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(window->color());
            QPainter painter(&picture);
            painter.drawImage(0, 0, content);
            painter.end();
            picture.setDevicePixelRatio(dpr);
            return picture;
        }
    }
    // Qt's offscreen screen reports the window's native size wrongly under a
    // scale factor, so the logical size is passed explicitly.
    return window->screen()->grabWindow(window->winId(), 0, 0, window->width(), window->height()).toImage();
}

// A desktop window over a plain desktop colour, as its translucent
// background is seen.
QImage onDesktop(QWidget* widget)
{
    const QImage window = WidgetSnapshot::render(widget);
    if (window.isNull())
        return window;
    QImage picture(window.size(), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(window.devicePixelRatio());
    picture.fill(QColor(QStringLiteral("#3b6e8f")));
    QPainter painter(&picture);
    painter.drawImage(0, 0, window);
    painter.end();
    return picture;
}

QString scaleSuffix()
{
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    return QLatin1Char('@') + (factor.isEmpty() ? QStringLiteral("1") : factor) + QLatin1Char('x');
}

} // namespace

int main(int argc, char* argv[])
{
    // Not Qt::AA_EnableHighDpiScaling: the offscreen screen claims 100 DPI,
    // which would add a factor of 1.0417; QT_SCALE_FACTOR alone gives exactly
    // the scales wanted, through the same device-pixel-ratio code paths.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setApplicationName(QStringLiteral("countdown"));
    QCoreApplication::setOrganizationName(QStringLiteral("countdown")); // as main() does
    QApplication app(argc, argv);
    OffscreenScaleFix scaleFix;
    app.installEventFilter(&scaleFix);

    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list")) {
        for (const Shot& shot : allShots())
            std::printf("%-18s %s\n", qPrintable(shot.name), qPrintable(shot.description));
        return 0;
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: snapshots OUTDIR [NAME...] | --list\n");
        return 2;
    }
    const QString outDir = args.takeFirst();
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    ProductLinks::setOpener([](const QUrl&) { return true; }); // never start a browser

    Session session;
    if (!session.start()) {
        std::fprintf(stderr, "the main window did not load\n");
        return 1;
    }
    int failures = 0;
    int written = 0;
    int matched = 0;
    for (const Shot& shot : allShots()) {
        if (!args.isEmpty() && !args.contains(shot.name))
            continue;
        ++matched;
        if (shot.scale1Only && scaleSuffix() != QLatin1String("@1x"))
            continue;
        QImage picture;
        if (shot.widget) {
            QWidget* widget = shot.widget(session);
            if (widget)
                picture = onDesktop(widget);
        } else {
            QQuickWindow* window = shot.prepare(session);
            if (window && window->isVisible()) {
                const QImage grabbed = grab(window);
                picture = grabbed.isNull() ? grabbed : onBackdrop(grabbed);
            }
        }
        if (picture.isNull()) {
            std::fprintf(stderr, "%s: no visible window\n", qPrintable(shot.name));
            ++failures;
            session.reset();
            continue;
        }
        const QString file = QDir(outDir).filePath(shot.name + scaleSuffix() + QStringLiteral(".png"));
        if (!picture.save(file)) {
            std::fprintf(stderr, "%s: could not grab or write %s\n", qPrintable(shot.name), qPrintable(file));
            ++failures;
        } else {
            std::printf("%s (%dx%d)\n", qPrintable(file), picture.width(), picture.height());
            ++written;
        }
        session.reset();
    }
    if (!args.isEmpty() && matched == 0) {
        std::fprintf(stderr, "no shot named %s\n", qPrintable(args.join(QLatin1Char(' '))));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
