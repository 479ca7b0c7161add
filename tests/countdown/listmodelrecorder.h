/*
 * Records every addCountDown and updateCountDown call so tests can see what was passed, including
 * the values defaults fill in. Each call appends one Call tagged "add" or "update" with every
 * parameter in declaration order, so an args index matches the parameter's position. The two
 * slots' defaults differ for backgroundOpacity (12 against 30) and displayModes ("0","4" against
 * empty).
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

// Stands in for countdownListModel in QML tests: the same add and update
// slots (with the same defaults), recording every call's arguments.
class ListModelRecorder : public QObject
{
    Q_OBJECT
public:
    // One recorded call: its tag and the full argument list.
    struct Call
    {
        QString method;
        QVariantList args;
    };
    // Public and only ever appended to here, so tests read or clear it themselves.
    QList<Call> calls;

public slots:
    void addCountDown(const QString& titile, const QString& date, const QString& timePoint, int winPos,
        bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor, int fontSize,
        int startTimeType = 0, const QString& customStartDate = QString(),
        const QStringList& displayModes = QStringList { QStringLiteral("0"), QStringLiteral("4") },
        const QString& fontFamily = QString(), const QString& customFontPath = QString(),
        const QString& backgroundColor = QString(), int backgroundOpacity = 12, int endTimeType = 0,
        const QString& durationSeconds = QStringLiteral("0"))
    {
        // 18 arguments: titile is index 0 and durationSeconds index 17.
        calls.append({ QStringLiteral("add"),
            { titile, date, timePoint, winPos, showPopup, playSound, advanceMinutes, fontColor, fontSize,
                startTimeType, customStartDate, displayModes, fontFamily, customFontPath, backgroundColor,
                backgroundOpacity, endTimeType, durationSeconds } });
    }
    // row and uuid lead, so each shared field sits two indexes later than in add; titile is index
    // 2 here.
    void updateCountDown(int row, const QString& uuid, const QString& titile, const QString& date,
        const QString& timePoint, int winIndex, bool showPopup, bool playSound, int advanceMinutes,
        const QString& fontColor, int fontSize, int startTimeType = 0,
        const QString& customStartDate = QString(), const QStringList& displayModes = QStringList(),
        const QString& fontFamily = QString(), const QString& customFontPath = QString(),
        const QString& backgroundColor = QString(), int backgroundOpacity = 30, int endTimeType = 0,
        const QString& durationSeconds = QStringLiteral("0"))
    {
        calls.append({ QStringLiteral("update"),
            { row, uuid, titile, date, timePoint, winIndex, showPopup, playSound, advanceMinutes, fontColor,
                fontSize, startTimeType, customStartDate, displayModes, fontFamily, customFontPath,
                backgroundColor, backgroundOpacity, endTimeType, durationSeconds } });
    }
};
