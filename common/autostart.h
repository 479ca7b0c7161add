#pragma once

#include <QString>

// Registers the program to start at log-in: an XDG autostart entry on Linux,
// the current user's Run key on Windows. The location is injectable so tests
// never touch the real session.
class AutoStart
{
public:
    // location: the autostart folder (Linux) or registry key (Windows);
    // empty selects the platform's default.
    explicit AutoStart(const QString& location = QString(),
                       const QString& program = QString());

    bool isEnabled() const;
    bool setEnabled(bool enabled);

    QString location() const { return m_location; }
    QString entryPath() const;
    static QString defaultLocation();

private:
    QString m_location;
    QString m_program;
};
