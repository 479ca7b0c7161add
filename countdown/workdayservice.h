#pragma once

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Tells how many working days lie between two dates: from the HTTP service
// when one is configured, otherwise from the built-in holiday calendar. Every
// request ends in exactly one of the three signals, unless it is abandoned
// (abortRequest, or superseded by a newer request).
class WorkdayService : public QObject
{
    Q_OBJECT
public:
    // A request that has not finished by then is aborted.
    static constexpr int kDefaultTimeoutMs = 15000;
    // A longer reply is refused: the answer is a few dozen bytes of JSON.
    static constexpr int kMaxReplyBytes = 64 * 1024;
    // Application setting naming the service, e.g. "https://host"; the
    // environment variable overrides it.
    static constexpr const char* kBaseUrlSetting = "workdayApiBaseUrl";
    static constexpr const char* kBaseUrlEnvironment = "COUNTDOWN_WORKDAY_API";

    explicit WorkdayService(QObject* parent = nullptr);
    ~WorkdayService() override;

    // Dates in the form "yyyy/MM/dd".
    void getWorkdays(const QString& startDate, const QString& endDate);
    void abortRequest();

    // Set when the last answer was estimated for years without published
    // holidays ("2027年安排尚未公布，按法定节假日估算"), else empty.
    QString estimateNote() const { return m_estimateNote; }

    int timeout() const { return m_timeoutMs; }
    void setTimeout(int milliseconds);

    // The configured service, or an empty URL (with the reason) when there is none.
    static QUrl serviceBaseUrl(QString* whyNone = nullptr);

signals:
    void workdaysResult(const QString& startDate, const QString& endDate, int workdays);
    void platformError(const QString& startDate, const QString& endDate, const QString& info);
    void networkError(const QString& startDate, const QString& endDate);

private slots:
    void onNetworkReplyFinished();
    void onNetworkReplyData();

private:
    QString formatDateForAPI(const QString& date) const;
    void finishReply(QNetworkReply* reply);
    // Dates in the form "yyyy-MM-dd".
    void answerFromHolidayCalendar(const QString& start, const QString& end);

    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    // What the current reply brought so far, at most kMaxReplyBytes.
    QByteArray m_body;
    bool m_replyTooLarge = false;
    QTimer* m_deadline;
    int m_timeoutMs = kDefaultTimeoutMs;
    // Bumped by every new or abandoned request, so that an answer queued for
    // an older one is dropped.
    quint64 m_generation = 0;
    QString m_estimateNote;
};
