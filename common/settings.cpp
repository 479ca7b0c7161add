/*
 * Keeps application settings in an INI file through QSettings, except auto-start, which is read
 * from and written to the AutoStart registration each time. Every write syncs the file at once and
 * warns when that fails; change signals fire only when a value really changes.
 */
#include "settings.h"

#include <QDebug>
#include <QStandardPaths>

namespace {
const QString kFirstRun = QStringLiteral("firstRun");
const QString kAutoShrink = QStringLiteral("autoShrink");
} // namespace

Settings::Settings(const QString& filePath, const AutoStart& autoStart, QObject* parent)
    : QObject(parent)
    , m_settings(filePath, QSettings::IniFormat)
    , m_autoStart(autoStart)
{
}

QString Settings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/countdown/settings.ini");
}

bool Settings::isFirstRun() const
{
    // A missing key means this is the first run.
    return m_settings.value(kFirstRun, true).toBool();
}

void Settings::setIsFirstRun(bool firstRun)
{
    setValue(kFirstRun, firstRun);
}

bool Settings::isAutoStartEnabled() const
{
    // The registration itself is the truth: the user may remove it elsewhere.
    return m_autoStart.isEnabled();
}

void Settings::enableAutoStart(bool enabled)
{
    // Compared with the live registration, so nothing is done when it already matches.
    if (enabled == m_autoStart.isEnabled())
        return;
    // On failure only autoStartFailed is emitted, not the change signal.
    if (!m_autoStart.setEnabled(enabled)) {
        emit autoStartFailed(enabled);
        return;
    }
    emit autoStartEnabledChanged(enabled);
}

bool Settings::isAutoShrinkEnabled() const
{
    return m_settings.value(kAutoShrink, false).toBool();
}

void Settings::enableAutoShrink(bool enabled)
{
    // Nothing is written or emitted when the value is unchanged.
    if (enabled == isAutoShrinkEnabled())
        return;
    setValue(kAutoShrink, enabled);
    emit autoShrinkEnabledChanged(enabled);
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    return m_settings.value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    // Synced at once, so each change reaches the file right away and its status can be checked
    // here.
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        qWarning() << "cannot write settings file" << m_settings.fileName();
}
