#include "countdownitem.h"

#include <QSettings>

#include <limits>

namespace {
// A hand-edited value with unquoted commas reads back as a list; keep its text.
QString textValue(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
} // namespace

qint64 CountDownItem::parseCount(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || value > qulonglong(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(value);
}

CountDownItem CountDownItem::readFrom(const QSettings& settings)
{
    CountDownItem item;
    item.uuid = textValue(settings, QStringLiteral("uuid"));
    item.name = textValue(settings, QStringLiteral("name"));
    item.createDate = textValue(settings, QStringLiteral("createDate"));
    item.date = textValue(settings, QStringLiteral("date"));
    item.hasTimePoint = settings.value(QStringLiteral("hasTimePoint")).toBool();
    item.timePoint = textValue(settings, QStringLiteral("timePoint"));
    item.winPos = settings.value(QStringLiteral("winPos")).toPoint();
    item.winSize = settings.value(QStringLiteral("winSize")).toSize();
    item.winBgColor = textValue(settings, QStringLiteral("winBgColor"));
    item.winBigOpacity = settings.value(QStringLiteral("winBigOpacity")).toDouble();
    item.fontColor = textValue(settings, QStringLiteral("fontColor"));
    item.fontSize = settings.value(QStringLiteral("fontSize")).toInt();
    if (item.fontSize > kMaxFontSize)
        item.fontSize = 0;
    item.winIndex = settings.value(QStringLiteral("winIndex")).toInt();
    item.winShow = settings.value(QStringLiteral("winShow"), false).toBool();
    item.noticed = settings.value(QStringLiteral("noticed"), false).toBool();
    item.showPopup = settings.value(QStringLiteral("showPopup"), false).toBool();
    item.playSound = settings.value(QStringLiteral("playSound"), false).toBool();
    item.advanceMinutes = settings.value(QStringLiteral("advanceMinutes")).toInt();
    item.startTimeType = settings.value(QStringLiteral("startTimeType")).toInt();
    item.customStartDate = textValue(settings, QStringLiteral("customStartDate"));
    // Only a missing key means "days": a stored empty list reads back as an
    // invalid value, not as the default, and stays empty.
    item.displayModes
        = settings.value(QStringLiteral("displayModes"), QStringList { QStringLiteral("0") }).toStringList();
    if (item.displayModes.size() > kMaxDisplayModes)
        item.displayModes.erase(item.displayModes.begin() + kMaxDisplayModes, item.displayModes.end());
    const QVariant isStarted = settings.value(QStringLiteral("isStarted"));
    item.isStarted = isStarted.isValid() ? isStarted.toBool() : item.startTimeType != 2;
    item.startDateTime = textValue(settings, QStringLiteral("startDateTime"));
    item.isPaused = settings.value(QStringLiteral("isPaused"), false).toBool();
    item.pauseDateTime = textValue(settings, QStringLiteral("pauseDateTime"));
    item.pausedSeconds = parseCount(settings.value(QStringLiteral("pausedSeconds")).toString());
    item.fontFamily = textValue(settings, QStringLiteral("fontFamily"));
    item.customFontPath = textValue(settings, QStringLiteral("customFontPath"));
    item.backgroundColor = textValue(settings, QStringLiteral("backgroundColor"));
    item.backgroundOpacity = settings.value(QStringLiteral("backgroundOpacity"), 12).toInt();
    item.useWeekendCalculation = settings.value(QStringLiteral("useWeekendCalculation"), false).toBool();
    item.endTimeType = settings.value(QStringLiteral("endTimeType")).toInt();
    item.durationSeconds = parseCount(settings.value(QStringLiteral("durationSeconds")).toString());
    item.timerType = 0;
    item.autoShrinkEnabled = settings.value(QStringLiteral("autoShrinkEnabled"), false).toBool();
    return item;
}

void CountDownItem::writeTo(QSettings& settings) const
{
    forEachStoredValue(
        [&settings](const QString& key, const QVariant& value) { settings.setValue(key, value); });
}
