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
    explicit AutoStart(const QString& location = QString(), const QString& program = QString());

    bool isEnabled() const;
    bool setEnabled(bool enabled);
    // The program an enabled entry starts; empty when there is none.
    QString entryProgram() const;
    // An enabled entry written by another copy of the program (the build
    // folder, an older install) is pointed at this one, so that start at
    // log-in keeps working once that copy is gone. Returns true when the
    // entry was rewritten.
    bool followProgram();

    QString location() const { return m_location; }
    QString program() const { return m_program; }
    QString entryPath() const;
    static QString defaultLocation();

private:
    QString m_location;
    QString m_program;
};
