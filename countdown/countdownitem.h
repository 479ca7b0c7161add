#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class IniSection;
class QSettings;

// One countdown as kept in memory and in "records.ini"; a plain value.
// Member defaults are those of a freshly created record; readFrom() applies
// the defaults of keys missing from the file, which differ for a few fields.
struct CountDownItem
{
    // Text form of every stored moment (createDate, startDateTime, ...).
    static constexpr const char* kDateTimeFormat = "yyyy/MM/dd HH:mm:ss";
    // Larger stored font sizes are dropped at load time.
    static constexpr int kMaxFontSize = 300;
    // A window shows a card per display mode (an unknown one as "?"); a
    // hand-edited list far longer than the seven kinds of units is cut at
    // load time.
    static constexpr int kMaxDisplayModes = 16;
    // Keys written per record (timerType is not stored).
    static constexpr int kStoredKeyCount = 34;

    QString uuid;
    QString name;
    QString createDate;
    QString date;
    bool hasTimePoint = false;
    QString timePoint;
    QPoint winPos;
    QSize winSize;
    QString winBgColor;
    double winBigOpacity = 0;
    QString fontColor;
    int fontSize = 0;
    int winIndex = 0;
    bool winShow = true;
    bool showPopup = true;
    bool playSound = true;
    bool noticed = false;
    int advanceMinutes = 0;
    int startTimeType = 0;
    QString customStartDate;
    bool isStarted = false;
    QString startDateTime;
    bool isPaused = false;
    QString pauseDateTime;
    qint64 pausedSeconds = 0;
    QStringList displayModes;
    QString fontFamily;
    QString customFontPath;
    QString backgroundColor;
    int backgroundOpacity = 30;
    bool useWeekendCalculation = false;
    int endTimeType = 0;
    qint64 durationSeconds = 0;
    int timerType = 0; // never stored
    bool autoShrinkEnabled = false;

    // Reads one entry of the countdowns array: the keys of its group.
    static CountDownItem readFrom(const IniSection& entry);
    // Calls visit(key, value) for every stored key, in the order they are written.
    template <typename Visit> void forEachStoredValue(Visit&& visit) const
    {
        // Counts are stored unsigned; a negative span (clock set back) is stored as 0.
        const auto count = [](qint64 value) { return QVariant(quint64(qMax<qint64>(0, value))); };
        visit(QStringLiteral("uuid"), QVariant(uuid));
        visit(QStringLiteral("name"), QVariant(name));
        visit(QStringLiteral("createDate"), QVariant(createDate));
        visit(QStringLiteral("date"), QVariant(date));
        visit(QStringLiteral("hasTimePoint"), QVariant(hasTimePoint));
        visit(QStringLiteral("timePoint"), QVariant(timePoint));
        visit(QStringLiteral("winPos"), QVariant(winPos));
        visit(QStringLiteral("winSize"), QVariant(winSize));
        visit(QStringLiteral("winBgColor"), QVariant(winBgColor));
        visit(QStringLiteral("winBigOpacity"), QVariant(winBigOpacity));
        visit(QStringLiteral("fontColor"), QVariant(fontColor));
        visit(QStringLiteral("fontSize"), QVariant(fontSize));
        visit(QStringLiteral("winIndex"), QVariant(winIndex));
        visit(QStringLiteral("winShow"), QVariant(winShow));
        visit(QStringLiteral("noticed"), QVariant(noticed));
        visit(QStringLiteral("showPopup"), QVariant(showPopup));
        visit(QStringLiteral("playSound"), QVariant(playSound));
        visit(QStringLiteral("advanceMinutes"), QVariant(advanceMinutes));
        visit(QStringLiteral("startTimeType"), QVariant(startTimeType));
        visit(QStringLiteral("customStartDate"), QVariant(customStartDate));
        visit(QStringLiteral("displayModes"), QVariant(displayModes));
        visit(QStringLiteral("isStarted"), QVariant(isStarted));
        visit(QStringLiteral("startDateTime"), QVariant(startDateTime));
        visit(QStringLiteral("isPaused"), QVariant(isPaused));
        visit(QStringLiteral("pauseDateTime"), QVariant(pauseDateTime));
        visit(QStringLiteral("pausedSeconds"), count(pausedSeconds));
        visit(QStringLiteral("fontFamily"), QVariant(fontFamily));
        visit(QStringLiteral("customFontPath"), QVariant(customFontPath));
        visit(QStringLiteral("backgroundColor"), QVariant(backgroundColor));
        visit(QStringLiteral("backgroundOpacity"), QVariant(backgroundOpacity));
        visit(QStringLiteral("useWeekendCalculation"), QVariant(useWeekendCalculation));
        visit(QStringLiteral("endTimeType"), QVariant(endTimeType));
        visit(QStringLiteral("durationSeconds"), count(durationSeconds));
        visit(QStringLiteral("autoShrinkEnabled"), QVariant(autoShrinkEnabled));
    }
    void writeTo(QSettings& settings) const;

    // A non-negative decimal count; anything else (negative, not a number,
    // past the signed 64-bit range) gives 0.
    static qint64 parseCount(const QString& text);
};
