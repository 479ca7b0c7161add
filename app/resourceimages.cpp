/*
 * Serves the program's SVG pictures and the window shadow through an image provider named "res".
 * The URL interceptor rewrites qrc picture URLs to that provider, which renders them with
 * QSvgRenderer at the requested size. isServed() guards both the rewrite and the provider: only
 * SVG files under /images/ whose path has no "..".
 */
#include "resourceimages.h"

#include "windowshadow.h"

#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>

namespace {
const QString kProviderId = QStringLiteral("res");
const QString kImagesDir = QStringLiteral("/images/");

// SVG pictures of the resource folder. Bitmaps keep Qt's own loader, which
// picks their "@2x" variants on high-density screens.
bool isServed(const QString& path)
{
    // Rejecting ".." keeps a path from climbing out of the pictures folder.
    return path.startsWith(kImagesDir) && path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        && !path.contains(QLatin1String(".."));
}

QImage drawSvg(const QString& path, QSize* size, const QSize& requested)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    // The caller learns the natural size, not the size drawn.
    if (size)
        *size = natural;
    QImage image(ResourceImages::fittedSize(natural, requested), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared to transparent before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
} // namespace

void ResourceImages::install(QQmlEngine* engine)
{
    // A provider already under "res" means install ran before; returning keeps a second provider
    // and interceptor from being made.
    if (engine->imageProvider(kProviderId))
        return; // already installed: the program does it before the first QML is compiled
    engine->addImageProvider(kProviderId, new ResourceImageProvider);
    engine->setUrlInterceptor(new ResourceUrlInterceptor);
}

QSize ResourceImages::fittedSize(const QSize& natural, const QSize& requested)
{
    if (natural.isEmpty())
        return requested.isEmpty() ? natural : requested;
    const int w = qMax(requested.width(), 0);
    const int h = qMax(requested.height(), 0);
    if (w == 0 && h == 0)
        return natural;
    if (h == 0)
        return QSize(w, qMax(1, qRound(qreal(natural.height()) * w / natural.width())));
    if (w == 0)
        return QSize(qMax(1, qRound(qreal(natural.width()) * h / natural.height())), h);
    // Both sides asked: the picture fits inside; 24×16 into 48×48 scales by 2 and gives 48×32.
    return natural.scaled(w, h, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString ResourceImages::resourcePath(const QUrl& url)
{
    if (url.scheme() != QLatin1String("image") || url.host() != kProviderId || !isServed(url.path()))
        return {};
    return QLatin1Char(':') + url.path();
}

ResourceImageProvider::ResourceImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage ResourceImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    if (id == QLatin1String("window-shadow")) {
        const QImage shadow = WindowShadow::ninePatch();
        if (size)
            *size = shadow.size();
        return shadow;
    }
    // Otherwise `id` is the path below the provider, "images/x.svg"; nothing
    // outside the pictures folder is served.
    if (!isServed(QLatin1Char('/') + id))
        return {};
    return drawSvg(QStringLiteral(":/") + id, size, requestedSize);
}

QUrl ResourceUrlInterceptor::intercept(const QUrl& url, DataType type)
{
    // Anything but a qrc SVG picture used as a URL string passes through unchanged.
    if (type != UrlString || url.scheme() != QLatin1String("qrc") || !isServed(url.path()))
        return url;
    QUrl served;
    served.setScheme(QStringLiteral("image"));
    served.setHost(kProviderId);
    served.setPath(url.path());
    return served;
}
