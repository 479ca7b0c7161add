/*
 * Gathers the product's web addresses and the bundled user guide, and opens pages through one
 * replaceable opener function. open() announces each attempt with opened() and reports a refused
 * one with openFailed().
 */
#include "productlinks.h"

#include "engine.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QUrlQuery>

namespace {
ProductLinks::Opener& opener()
{
    // The default opener hands the URL to the desktop's handler; setOpener() overwrites this
    // function-local static for every later open().
    static ProductLinks::Opener instance = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return instance;
}
} // namespace

ProductLinks::ProductLinks(QObject* parent)
    : QObject(parent)
{ }

QUrl ProductLinks::homePage()
{
    return QUrl(QString::fromLatin1(kSite));
}

QString ProductLinks::guideText()
{
    // Makes the compiled "guide" resources available before the file is read; an unreadable file
    // yields an empty string.
    Q_INIT_RESOURCE(guide);
    QFile file(QStringLiteral(":/guide/userguide.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QUrl ProductLinks::feedbackPage()
{
    QUrl url = homePage().resolved(QUrl(QStringLiteral("feedback")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("productId"), QString::fromLatin1(Engine::kProductId));
    // Percent-encoded as UTF-8 when the URL is sent.
    query.addQueryItem(QStringLiteral("productName"), QString::fromUtf8(kProductName));
    url.setQuery(query);
    return url;
}

bool ProductLinks::open(const QUrl& url)
{
    qInfo() << "open web page:" << url.toString();
    // Emitted before the attempt, so opened() fires even when opening then fails.
    emit opened(url);
    if (opener()(url))
        return true;
    qWarning() << "open web page failed:" << url.toString();
    emit openFailed(url);
    return false;
}

void ProductLinks::setOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}
