#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QQuickImageProvider>

class QQmlEngine;

// The program's own SVG pictures ("qrc:/images/....svg" in QML) are served
// by an image provider, "image://res/images/....svg", and drawn by
// QSvgRenderer at the size asked for; "image://res/window-shadow" is the main
// window's shadow, drawn here. Qt's general loader for image files loads and
// probes every image format plugin installed on the machine at its first use,
// which the first frame would otherwise pay for.
namespace ResourceImages {
// Installs the provider and the URL rewrite on `engine`.
void install(QQmlEngine* engine);
// "image://res/images/x.svg" → ":/images/x.svg"; any URL not served → empty.
QString resourcePath(const QUrl& url);
// The size a picture of `natural` size is drawn at for `requested`, as Qt's
// image loader does for a fitted picture: a missing or zero side follows the
// other one, and the aspect ratio is kept.
QSize fittedSize(const QSize& natural, const QSize& requested);
} // namespace ResourceImages

class ResourceImageProvider : public QQuickImageProvider
{
public:
    ResourceImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class ResourceUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl& url, DataType type) override;
};
