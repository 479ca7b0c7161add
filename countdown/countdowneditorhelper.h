#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The logic behind the countdown editor (QML "countdownEditor"): what its OK
// button sends to the list model or which error it shows, the split of a
// stored duration into its fields, and the font choices.
class CountdownEditorHelper : public QObject
{
    Q_OBJECT
    // The value font's point sizes the window shows and the store keeps.
    Q_PROPERTY(int minFontSize READ minFontSize CONSTANT)
    Q_PROPERTY(int maxFontSize READ maxFontSize CONSTANT)
public:
    using Clock = std::function<QDateTime()>;

    enum StartTimeType { StartAtCreation = 0, StartAtCustomTime = 1, StartManually = 2 };
    enum EndTimeType { EndAtMoment = 0, EndAfterDuration = 1 };

    static constexpr const char* kSystemFont = "系统默认";
    static constexpr const char* kCustomFont = "自定义字体";

    explicit CountdownEditorHelper(QObject* parent = nullptr);

    static constexpr int kMinFontSize = 12;
    int minFontSize() const { return kMinFontSize; }
    int maxFontSize() const;

    // The source of "now" for the editor; tests fix it.
    void setClock(Clock clock);

    Q_INVOKABLE QDateTime now() const;
    // "yyyy/MM/dd": the default end date and the earliest one the calendar offers.
    Q_INVOKABLE QString today() const;

    // Checks the editor's fields and works out the record's end. `form` holds
    // "editing", "startTimeType", "endTimeType", "endDate" ("yyyy/MM/dd"),
    // "endTime" ("HH:mm:ss"), "days", "hours", "minutes", "seconds",
    // "customDate", "customTime", and for editing the record's "createDate",
    // "initialStartTimeType", "initialEndTimeType" and its duration
    // "initialDays" … "initialSeconds".
    // The answer has "error" (empty when the input is good) and otherwise
    // "date", "timePoint", "customStartDate" and "durationSeconds" as the list
    // model takes them.
    Q_INVOKABLE QVariantMap resolve(const QVariantMap& form) const;

    // A typed time of day ("21:30", "9:05:00") as "HH:mm:ss"; empty when it
    // is not one.
    Q_INVOKABLE static QString normalizeTime(const QString& text);
    // Where the end-time picker of a new countdown opens: now, rounded up to
    // the next five minutes, as "HH:mm:ss".
    Q_INVOKABLE QString suggestedEndTime() const;

    // A stored duration (decimal text, anything else counts as 0) as
    // [days, hours, minutes, seconds].
    Q_INVOKABLE QVariantList splitDuration(const QVariant& durationSeconds) const;

    // "系统默认", "自定义字体", then the installed families that can show
    // Chinese text, by their Chinese names where the font has them.
    Q_INVOKABLE QStringList fontFamilies() const;
    // The entry of fontFamilies() that stands for a stored family name
    // (an older record may hold the font's Latin name).
    Q_INVOKABLE QString fontChoiceFor(const QString& family) const;
    static QStringList chineseFamilies(const QStringList& families);
    // Whether the file at `url` (a file URL or a path) can be used as a font.
    Q_INVOKABLE bool isFontFile(const QString& url) const;

private:
    Clock m_clock;
};
