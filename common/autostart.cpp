/*
 * Manages the per-user start-at-login entry: a value in the Run registry key on Windows, and a
 * desktop entry file in the autostart folder elsewhere. isEnabled reads the entry, entryProgram
 * extracts the program it launches, and setEnabled writes or removes it. followProgram rewrites an
 * existing entry when it points at a different program path. The constructor takes the location
 * and program, falling back to the default location and the running executable when either is
 * empty.
 */
#include "autostart.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Names the value in the Run key on Windows and the .desktop file elsewhere.
const char kEntryName[] = "countdown";
// Started by the session, the app goes straight to the tray.
const char kStartOption[] = "--hideMainWindow";

#ifndef Q_OS_WIN
// Quoting rules of the Exec key of desktop entries.
QString quoteExec(const QString& program)
{
    // The backslash is escaped first, so the backslashes added for the other characters are not
    // doubled; a"b becomes "a\"b".
    QString quoted = program;
    for (const QChar c : { QChar('\\'), QChar('"'), QChar('`'), QChar('$') })
        quoted.replace(c, QString('\\') + c);
    return '"' + quoted + '"';
}

// The program of an Exec value: the first word, quoted or not.
QString unquoteExec(const QString& exec)
{
    // An unquoted value yields its first space-separated word, so a program path with spaces
    // survives only when quoted.
    if (!exec.startsWith('"'))
        return exec.section(' ', 0, 0);
    QString program;
    for (int i = 1; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == '"')
            return program;
        // A backslash takes the next character literally, undoing quoteExec; a backslash at the
        // very end is kept as it is.
        if (c == '\\' && i + 1 < exec.size())
            program += exec.at(++i);
        else
            program += c;
    }
    return QString(); // unterminated quote
}
#endif
} // namespace

AutoStart::AutoStart(const QString& location, const QString& program)
    : m_location(location.isEmpty() ? defaultLocation() : location)
    , m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : program)
{ }

QString AutoStart::defaultLocation()
{
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
#endif
}

QString AutoStart::entryPath() const
{
#ifdef Q_OS_WIN
    return m_location + '\\' + QLatin1String(kEntryName);
#else
    return m_location + '/' + QLatin1String(kEntryName) + QStringLiteral(".desktop");
#endif
}

bool AutoStart::isEnabled() const
{
#ifdef Q_OS_WIN
    QSettings run(m_location, QSettings::NativeFormat);
    return run.contains(QLatin1String(kEntryName));
#else
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool hasExec = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Hidden=true anywhere disables the entry even when it has an Exec line; an empty Exec=
        // does not count.
        if (line == "Hidden=true")
            return false;
        if (line.startsWith("Exec=") && line.size() > 5)
            hasExec = true;
    }
    return hasExec;
#endif
}

QString AutoStart::entryProgram() const
{
    // A disabled or hidden entry gives an empty string, which followProgram takes as nothing to
    // follow.
    if (!isEnabled())
        return QString();
#ifdef Q_OS_WIN
    QSettings run(m_location, QSettings::NativeFormat);
    const QString value = run.value(QLatin1String(kEntryName)).toString();
    // A quoted value yields the text between its first two quotes, the form setEnabled writes.
    if (value.startsWith('"'))
        return QDir::fromNativeSeparators(value.section('"', 1, 1));
    return QDir::fromNativeSeparators(value.section(' ', 0, 0));
#else
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine().trimmed());
        if (line.startsWith(QLatin1String("Exec=")))
            return unquoteExec(line.mid(5));
    }
    return QString();
#endif
}

bool AutoStart::followProgram()
{
    const QString current = entryProgram();
    // Returns true only when an existing entry named another program and rewriting it succeeded.
    if (current.isEmpty() || current == m_program)
        return false;
    qInfo() << "autostart entry follows the program:" << current << "->" << m_program;
    return setEnabled(true);
}

bool AutoStart::setEnabled(bool enabled)
{
#ifdef Q_OS_WIN
    QSettings run(m_location, QSettings::NativeFormat);
    if (enabled) {
        run.setValue(QLatin1String(kEntryName),
            '"' + QDir::toNativeSeparators(m_program) + "\" " + QLatin1String(kStartOption));
    } else {
        run.remove(QLatin1String(kEntryName));
    }
    run.sync();
    // sync flushes the write, so status reports whether it failed.
    return run.status() == QSettings::NoError;
#else
    if (!enabled) {
        // Removing an entry that does not exist counts as success.
        if (!QFile::exists(entryPath()))
            return true;
        if (!QFile::remove(entryPath())) {
            qWarning() << "cannot remove autostart entry" << entryPath();
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(m_location)) {
        qWarning() << "cannot create autostart folder" << m_location;
        return false;
    }
    // Written by hand: QSettings would escape the Chinese name and quote the
    // Exec line in a way desktop sessions do not read.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "cannot write autostart entry" << entryPath() << file.errorString();
        return false;
    }
    // For /opt/my app the line reads Exec="/opt/my app" --hideMainWindow.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Quellon倒计时\n"
                                        "Exec=%1 %2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(quoteExec(m_program), QLatin1String(kStartOption));
    file.write(text.toUtf8());
    // QSaveFile replaces the entry only on commit, so a failed write leaves the old entry in
    // place.
    if (!file.commit()) {
        qWarning() << "cannot write autostart entry" << entryPath() << file.errorString();
        return false;
    }
    return true;
#endif
}
