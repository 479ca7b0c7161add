#pragma once

#include "autostart.h"

#include <QObject>
#include <QSettings>

// Application-wide settings that persist between runs. QML reaches it as the
// context property "settings".
class Settings : public QObject
{
    Q_OBJECT
public:
    // filePath: the INI file; autoStart: where the log-in registration lives.
    explicit Settings(const QString& filePath, const AutoStart& autoStart = AutoStart(),
                      QObject* parent = nullptr);

    static QString defaultFilePath();
    QString filePath() const { return m_settings.fileName(); }

    bool isFirstRun() const;
    void setIsFirstRun(bool firstRun);

    Q_INVOKABLE bool isAutoStartEnabled() const;
    Q_INVOKABLE void enableAutoStart(bool enabled);
    Q_INVOKABLE bool isAutoShrinkEnabled() const;
    Q_INVOKABLE void enableAutoShrink(bool enabled);

    // Free-form values for features that keep one setting of their own.
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);

signals:
    void autoStartEnabledChanged(bool enabled);
    // The registration could not be changed to `wanted`; it stays as it was.
    void autoStartFailed(bool wanted);
    void autoShrinkEnabledChanged(bool enabled);

private:
    QSettings m_settings;
    AutoStart m_autoStart;
};
