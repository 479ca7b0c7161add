/*
 * Turns one countdown record into a CountDownItem and back. readFrom() reads every key of an
 * entry, each with its own missing-key default, and clamps the few values a hand-edited file could
 * make unusable. writeTo() writes nothing by itself: it passes forEachStoredValue() a setter, so
 * the set and order of written keys are decided once, in the header. parseCount() is shared with
 * the list model, which gets counts from QML as text.
 */
#include "countdownitem.h"

#include "inisnapshot.h"

#include <QSettings>

#include <limits>

namespace {
// A hand-edited value with unquoted commas reads back as a list; keep its text.
QString textValue(const IniSection& entry, const QString& key)
{
    const QVariant value = entry.value(key);
    // List items are joined with ", ", so the text read back may differ in spacing from the file:
    // a stored a,b comes back as "a, b".
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
} // namespace

qint64 CountDownItem::parseCount(const QString& text)
{
    bool ok = false;
    // A leading minus fails the parse, so negative counts fall to 0.
    const qulonglong value = text.toULongLong(&ok, 10);
    // An unsigned value can exceed qint64: 9223372036854775808 parses as ok but is past the signed
    // maximum and gives 0.
    if (!ok || value > qulonglong(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(value);
}

CountDownItem CountDownItem::readFrom(const IniSection& entry)
{
    CountDownItem item;
    item.uuid = textValue(entry, QStringLiteral("uuid"));
    item.name = textValue(entry, QStringLiteral("name"));
    item.createDate = textValue(entry, QStringLiteral("createDate"));
    item.date = textValue(entry, QStringLiteral("date"));
    item.hasTimePoint = entry.value(QStringLiteral("hasTimePoint")).toBool();
    item.timePoint = textValue(entry, QStringLiteral("timePoint"));
    item.winPos = entry.value(QStringLiteral("winPos")).toPoint();
    item.winSize = entry.value(QStringLiteral("winSize")).toSize();
    item.winBgColor = textValue(entry, QStringLiteral("winBgColor"));
    item.winBigOpacity = entry.value(QStringLiteral("winBigOpacity")).toDouble();
    item.fontColor = textValue(entry, QStringLiteral("fontColor"));
    item.fontSize = entry.value(QStringLiteral("fontSize")).toInt();
    // A stored 400, for example, is read as 0; a size of 300 or less is kept.
    if (item.fontSize > kMaxFontSize)
        item.fontSize = 0;
    item.winIndex = entry.value(QStringLiteral("winIndex")).toInt();
    // A missing winShow, noticed, showPopup or playSound reads as false, while a freshly created
    // record starts with winShow, showPopup and playSound true.
    item.winShow = entry.value(QStringLiteral("winShow"), false).toBool();
    item.noticed = entry.value(QStringLiteral("noticed"), false).toBool();
    item.showPopup = entry.value(QStringLiteral("showPopup"), false).toBool();
    item.playSound = entry.value(QStringLiteral("playSound"), false).toBool();
    item.advanceMinutes = entry.value(QStringLiteral("advanceMinutes")).toInt();
    item.startTimeType = entry.value(QStringLiteral("startTimeType")).toInt();
    item.customStartDate = textValue(entry, QStringLiteral("customStartDate"));
    // Only a missing key means "days": a stored empty list reads back as an
    // invalid value, not as the default, and stays empty.
    item.displayModes
        = entry.value(QStringLiteral("displayModes"), QStringList { QStringLiteral("0") }).toStringList();
    // Only the first kMaxDisplayModes entries are kept; a list of 20 keeps modes 0 to 15.
    if (item.displayModes.size() > kMaxDisplayModes)
        item.displayModes.erase(item.displayModes.begin() + kMaxDisplayModes, item.displayModes.end());
    const QVariant isStarted = entry.value(QStringLiteral("isStarted"));
    // Without a stored isStarted the state follows startTimeType: type 2 reads as not started,
    // type 0, 1 or any other as started.
    item.isStarted = isStarted.isValid() ? isStarted.toBool() : item.startTimeType != 2;
    item.startDateTime = textValue(entry, QStringLiteral("startDateTime"));
    item.isPaused = entry.value(QStringLiteral("isPaused"), false).toBool();
    item.pauseDateTime = textValue(entry, QStringLiteral("pauseDateTime"));
    // Counts are written as quint64, so they are read back through their text and parseCount().
    item.pausedSeconds = parseCount(entry.value(QStringLiteral("pausedSeconds")).toString());
    item.fontFamily = textValue(entry, QStringLiteral("fontFamily"));
    item.customFontPath = textValue(entry, QStringLiteral("customFontPath"));
    item.backgroundColor = textValue(entry, QStringLiteral("backgroundColor"));
    // A missing backgroundOpacity reads as 12, not the member default of 30.
    item.backgroundOpacity = entry.value(QStringLiteral("backgroundOpacity"), 12).toInt();
    item.useWeekendCalculation = entry.value(QStringLiteral("useWeekendCalculation"), false).toBool();
    item.endTimeType = entry.value(QStringLiteral("endTimeType")).toInt();
    item.durationSeconds = parseCount(entry.value(QStringLiteral("durationSeconds")).toString());
    // timerType is never stored, so every loaded record starts at 0.
    item.timerType = 0;
    item.autoShrinkEnabled = entry.value(QStringLiteral("autoShrinkEnabled"), false).toBool();
    return item;
}

void CountDownItem::writeTo(QSettings& settings) const
{
    // The caller must have selected the array index first; keys go into whatever group the
    // settings object is in.
    forEachStoredValue(
        [&settings](const QString& key, const QVariant& value) { settings.setValue(key, value); });
}
