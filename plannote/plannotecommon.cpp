/*
 * Holds the plan-note window settings in memory and keeps them in an INI file through
 * SafeIniStore. load reads every key, replacing unreadable or out-of-range values with defaults,
 * and save writes only once load has been called. Most setters ignore an unchanged value, save,
 * then emit their change signal. Desktop display has two copies: m_desktopDisplay is what is shown
 * now and m_storedDesktopDisplay what the file keeps, so a temporary change is not written.
 */
#include "plannotecommon.h"

#include "plannotelog.h"
#include "safeinistore.h"

#include <QColor>
#include <QSettings>

namespace {
const QString kDefaultTitle = QStringLiteral("计划本");
const QString kDefaultFontFamily = QStringLiteral("系统默认");
const QString kDefaultFontColor = QStringLiteral("#ffffff");
const QString kDefaultBackgroundColor = QStringLiteral("#000000");
constexpr int kDefaultFontSize = 13;
constexpr int kDefaultOpacity = 12;
// Far beyond what the settings dialog offers, yet small enough to draw.
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 96;
// Beyond any screen: a window placed there could never be seen again.
constexpr int kMaxCoordinate = 100000;

QString titleFrom(const QString& text)
{
    // An empty title gives the default; a longer one is cut to kMaxTitleLength UTF-16 units.
    const QString cut = text.left(PlanNoteCommon::kMaxTitleLength);
    return cut.isEmpty() ? kDefaultTitle : cut;
}

QString colourFrom(const QVariant& value, const QString& fallback)
{
    const QString text = value.toString();
    // Accepts any text QColor can parse, such as "#ff0000" or "red", and keeps it as given.
    return QColor::isValidColor(text) ? text : fallback;
}

int intFrom(const QVariant& value, int low, int high, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value that is not a number, or lies outside [low, high], gives the fallback: a stored
    // fontSize of 200 becomes 13.
    return ok && number >= low && number <= high ? number : fallback;
}
} // namespace

// Until load runs, the members hold the defaults.
PlanNoteCommon::PlanNoteCommon(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
    , m_store(new SafeIniStore(filePath, this))
    , m_desktopTitle(kDefaultTitle)
    , m_fontFamily(kDefaultFontFamily)
    , m_fontColor(kDefaultFontColor)
    , m_backgroundColor(kDefaultBackgroundColor)
{ }

PlanNoteCommon::~PlanNoteCommon() = default;

void PlanNoteCommon::setClock(std::function<QDateTime()> clock)
{
    m_store->setClock(std::move(clock));
}

bool PlanNoteCommon::load()
{
    // Set before reading and kept whatever load returns, so save also works after a failed load.
    m_loaded = true;
    return m_store->load([this](QSettings& ini) {
        // The shown flag and the stored one both start from the file.
        m_storedDesktopDisplay = m_desktopDisplay
            = ini.value(QStringLiteral("desktopDisplay"), false).toBool();
        m_desktopTitle = titleFrom(ini.value(QStringLiteral("desktopTitle"), kDefaultTitle).toString());
        m_fontFamily = ini.value(QStringLiteral("fontFamily"), kDefaultFontFamily).toString();
        if (m_fontFamily.isEmpty())
            m_fontFamily = kDefaultFontFamily;
        m_fontSize
            = intFrom(ini.value(QStringLiteral("fontSize")), kMinFontSize, kMaxFontSize, kDefaultFontSize);
        m_fontColor = colourFrom(ini.value(QStringLiteral("fontColor")), kDefaultFontColor);
        m_backgroundColor = colourFrom(ini.value(QStringLiteral("backgroundColor")), kDefaultBackgroundColor);
        m_backgroundOpacity
            = intFrom(ini.value(QStringLiteral("backgroundOpacity")), 0, 100, kDefaultOpacity);
        // The level must be 0, 1 or 2, otherwise 0.
        m_displayLevel = intFrom(ini.value(QStringLiteral("displayLevel")), 0, 2, 0);
        m_weekendPlanEnabled = ini.value(QStringLiteral("weekendPlanEnabled"), false).toBool();
        m_autoAddUnfinishedTasks = ini.value(QStringLiteral("autoAddUnfinishedTasks"), false).toBool();
        m_autoShrinkEnabled = ini.value(QStringLiteral("autoShrinkEnabled"), false).toBool();
        // With no key, m_winPos stays (0, 0) and m_hasWinPos false.
        m_hasWinPos = ini.contains(QStringLiteral("winPos"));
        const QPoint pos = ini.value(QStringLiteral("winPos"), QPoint(0, 0)).toPoint();
        // A coordinate beyond ±100000 on either axis resets both to (0, 0), while m_hasWinPos
        // stays true.
        m_winPos = qAbs(pos.x()) <= kMaxCoordinate && qAbs(pos.y()) <= kMaxCoordinate ? pos : QPoint(0, 0);
        const QString last = ini.value(QStringLiteral("lastPlanDate")).toString();
        // An empty or unparsable date gives an invalid QDate, which save writes back as empty
        // text.
        m_lastPlanDate = last.isEmpty() ? QDate() : QDate::fromString(last, Qt::ISODate);
        return true;
    });
}

bool PlanNoteCommon::save()
{
    // Before load nothing is written, so the defaults do not replace a file not yet read.
    if (!m_loaded)
        return false;
    const bool saved = m_store->save([this](QSettings& ini) {
        // The stored flag, not the shown one, so a temporary show or hide is not kept.
        ini.setValue(QStringLiteral("desktopDisplay"), m_storedDesktopDisplay);
        ini.setValue(QStringLiteral("desktopTitle"), m_desktopTitle);
        ini.setValue(QStringLiteral("fontFamily"), m_fontFamily);
        ini.setValue(QStringLiteral("fontSize"), m_fontSize);
        ini.setValue(QStringLiteral("fontColor"), m_fontColor);
        ini.setValue(QStringLiteral("backgroundColor"), m_backgroundColor);
        ini.setValue(QStringLiteral("backgroundOpacity"), m_backgroundOpacity);
        ini.setValue(QStringLiteral("displayLevel"), m_displayLevel);
        ini.setValue(QStringLiteral("weekendPlanEnabled"), m_weekendPlanEnabled);
        ini.setValue(QStringLiteral("autoAddUnfinishedTasks"), m_autoAddUnfinishedTasks);
        ini.setValue(QStringLiteral("autoShrinkEnabled"), m_autoShrinkEnabled);
        // Only a place the window had: a new window looks for a free one.
        if (m_hasWinPos)
            ini.setValue(QStringLiteral("winPos"), m_winPos);
        ini.setValue(QStringLiteral("lastPlanDate"),
            m_lastPlanDate.isValid() ? m_lastPlanDate.toString(Qt::ISODate) : QString());
    });
    if (!saved)
        qCWarning(lcPlanNote) << "cannot write the plan-note settings; the change is kept in memory only:"
                              << m_filePath;
    return saved;
}

void PlanNoteCommon::setDesktopDisplay(bool enabled)
{
    // Example: after a temporary hide (shown false, stored true), setDesktopDisplay(false) saves
    // false but emits nothing, since what is shown does not change.
    if (enabled == m_desktopDisplay && enabled == m_storedDesktopDisplay)
        return;
    const bool announce = enabled != m_desktopDisplay;
    m_desktopDisplay = m_storedDesktopDisplay = enabled;
    save();
    if (announce)
        emit desktopDisplayChanged(enabled);
}

void PlanNoteCommon::setDesktopDisplayTemporarily(bool enabled)
{
    // Neither saved nor copied to the stored flag; the next save keeps the earlier choice.
    if (enabled == m_desktopDisplay)
        return;
    m_desktopDisplay = enabled;
    emit desktopDisplayChanged(enabled);
}

void PlanNoteCommon::setDesktopTitle(const QString& title)
{
    const QString value = titleFrom(title);
    if (value == m_desktopTitle)
        return;
    m_desktopTitle = value;
    save();
    emit desktopTitleChanged(value);
}

void PlanNoteCommon::setFontFamily(const QString& family)
{
    // Unlike load, the setters check no range or format and save the value as given; load corrects
    // it on the next read.
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    save();
    emit fontFamilyChanged(family);
}

void PlanNoteCommon::setFontSize(int size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    save();
    emit fontSizeChanged(size);
}

void PlanNoteCommon::setFontColor(const QString& color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    save();
    emit fontColorChanged(color);
}

void PlanNoteCommon::setBackgroundColor(const QString& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    save();
    emit backgroundColorChanged(color);
}

void PlanNoteCommon::setBackgroundOpacity(int opacity)
{
    if (opacity == m_backgroundOpacity)
        return;
    m_backgroundOpacity = opacity;
    save();
    emit backgroundOpacityChanged(opacity);
}

void PlanNoteCommon::setDisplayLevel(int level)
{
    if (level == m_displayLevel)
        return;
    m_displayLevel = level;
    save();
    emit displayLevelChanged(level);
}

void PlanNoteCommon::setWeekendPlanEnabled(bool enabled)
{
    if (enabled == m_weekendPlanEnabled)
        return;
    m_weekendPlanEnabled = enabled;
    save();
    emit weekendPlanEnabledChanged(enabled);
}

void PlanNoteCommon::setAutoAddUnfinishedTasks(bool enabled)
{
    if (enabled == m_autoAddUnfinishedTasks)
        return;
    m_autoAddUnfinishedTasks = enabled;
    save();
    emit autoAddUnfinishedTasksChanged(enabled);
}

void PlanNoteCommon::setAutoShrinkEnabled(bool enabled)
{
    if (enabled == m_autoShrinkEnabled)
        return;
    // Saved, but no signal is emitted for this setting.
    m_autoShrinkEnabled = enabled;
    save();
}

void PlanNoteCommon::setWinPos(const QPoint& pos)
{
    // Saved even when unchanged, and from now on every save writes the position.
    m_winPos = pos;
    m_hasWinPos = true;
    save();
}

void PlanNoteCommon::setLastPlanDate(const QDate& date)
{
    // Saved without a signal.
    if (date == m_lastPlanDate)
        return;
    m_lastPlanDate = date;
    save();
}
