#include "productlinks.h"

#include "engine.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrlQuery>

namespace {
ProductLinks::Opener& opener()
{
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

QUrl ProductLinks::guidePage()
{
    return homePage().resolved(QUrl(QStringLiteral("guide.html")));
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
    emit opened(url);
    return opener()(url);
}

void ProductLinks::setOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}
