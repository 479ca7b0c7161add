#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

// The product's web pages, in this one place, and the user guide that ships
// inside the program (it needs no network). QML reaches it as the singleton
// `ProductLinks` of module "Countdown" 1.0 (registerQmlTypes()).
class ProductLinks : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl homePage READ homePage CONSTANT)
    Q_PROPERTY(QString guideText READ guideText CONSTANT)
    Q_PROPERTY(QUrl feedbackPage READ feedbackPage CONSTANT)
public:
    static constexpr const char* kSite = "https://countdown.example.org/";
    static constexpr const char* kProductName = "Quellon倒计时";

    explicit ProductLinks(QObject* parent = nullptr);

    static QUrl homePage();
    // The user guide in Chinese, as rich text.
    static QString guideText();
    // The feedback form, told which product the report is about.
    static QUrl feedbackPage();

    // Opens a page in the default browser; when that fails, openFailed()
    // lets the window tell the user. Tests and the snapshot tool replace the
    // opener so that no browser starts.
    Q_INVOKABLE bool open(const QUrl& url);
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);

signals:
    void opened(const QUrl& url);
    void openFailed(const QUrl& url);
};
