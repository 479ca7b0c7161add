/*
 * Routes every Qt log message to one Logger: the installed handler calls write(), which filters by
 * level, stamps the line, echoes it to stderr and appends it to the log file, rotating the file
 * when it would pass the size limit. One mutex guards the path, level, limit and file; openFile()
 * and rotate() expect it to be held.
 */
#include "logger.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {
// A free function, because qInstallMessageHandler takes a plain function pointer.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Logger::instance()->write(type, context, message);
}

// Orders Qt's message types so that write() can compare them with >=; an unknown type counts as
// Info.
Logger::LogLevel levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return Logger::Debug;
    case QtInfoMsg:
        return Logger::Info;
    case QtWarningMsg:
        return Logger::Warning;
    case QtCriticalMsg:
        return Logger::Critical;
    case QtFatalMsg:
        return Logger::Fatal;
    }
    return Logger::Info;
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "info";
}

// The message's UTF-8, cut on a character boundary when longer than the cap.
QByteArray boundedUtf8(const QString& message)
{
    // At most three bytes per UTF-16 unit: a short message needs no look.
    if (message.size() <= Logger::kMaxMessageBytes / 3)
        return message.toUtf8();
    // Only the first kMaxMessageBytes UTF-16 units are encoded. For example, 5000 ASCII characters
    // give 4096 bytes, which fit, but the message was longer, so it falls through and reports 904
    // characters cut.
    QByteArray bytes = message.left(Logger::kMaxMessageBytes).toUtf8();
    if (bytes.size() <= Logger::kMaxMessageBytes && message.size() <= Logger::kMaxMessageBytes)
        return bytes;
    // Steps back over UTF-8 continuation bytes so that no character is split. For example, 2000
    // three-byte characters encode to 6000 bytes; byte 4096 lies inside character 1365, so cut
    // drops to 4095 and 1365 characters are kept.
    int cut = qMin(bytes.size(), int(Logger::kMaxMessageBytes));
    while (cut > 0 && cut < bytes.size() && (uchar(bytes.at(cut)) & 0xc0) == 0x80)
        --cut;
    bytes.truncate(cut);
    const int keptChars = QString::fromUtf8(bytes).size();
    return bytes + " [... " + QByteArray::number(message.size() - keptChars) + " more characters cut]";
}
} // namespace

Logger* Logger::instance()
{
    static Logger logger;
    return &logger;
}

void Logger::init(const QString& logDir, const QString& fileName, LogLevel level)
{
    {
        QMutexLocker lock(&m_mutex);
        const QString dir = logDir.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                + QStringLiteral("/countdown/logs")
            : logDir;
        m_path = dir + '/' + (fileName.isEmpty() ? QStringLiteral("countdown.log") : fileName);
        m_level = level;
        // Closing first lets a later init() switch files; if mkpath fails, only stderr gets lines.
        if (m_file.isOpen())
            m_file.close();
        if (QDir().mkpath(dir))
            openFile();
        if (!m_installed) {
            qInstallMessageHandler(handleMessage);
            m_installed = true;
        }
    }
    // Outside the lock: qWarning reaches write() through the handler, which takes the same
    // non-recursive mutex and would deadlock.
    if (!m_file.isOpen())
        qWarning("cannot open log file %s, logging to stderr only", qPrintable(m_path));
}

void Logger::setLevel(LogLevel level)
{
    QMutexLocker lock(&m_mutex);
    m_level = level;
}

Logger::LogLevel Logger::level() const
{
    QMutexLocker lock(&m_mutex);
    return m_level;
}

void Logger::setMaxFileSize(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_maxFileSize = bytes;
}

QString Logger::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

void Logger::openFile()
{
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
}

// With kRotations 3, .3 is deleted, .2 becomes .3, .1 becomes .2, the live file becomes .1 and a
// fresh file opens. Renaming from the highest number down keeps every target free.
void Logger::rotate()
{
    m_file.close();
    QFile::remove(m_path + '.' + QString::number(kRotations));
    for (int i = kRotations - 1; i >= 1; --i)
        QFile::rename(m_path + '.' + QString::number(i), m_path + '.' + QString::number(i + 1));
    QFile::rename(m_path, m_path + QStringLiteral(".1"));
    openFile();
}

void Logger::write(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&m_mutex);
    if (levelOf(type) >= m_level) {
        QByteArray line
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        line += " [";
        line += levelName(type);
        line += "] ";
        if (context.category && qstrcmp(context.category, "default") != 0) {
            line += context.category;
            line += ": ";
        }
        line += boundedUtf8(message);
        line += '\n';

        fputs(line.constData(), stderr);
        fflush(stderr);
        if (m_file.isOpen()) {
            // The size > 0 test keeps a single line from rotating an empty file away; the next
            // isOpen() covers a reopen that failed.
            if (m_file.size() + line.size() > m_maxFileSize && m_file.size() > 0)
                rotate();
            if (m_file.isOpen()) {
                m_file.write(line);
                m_file.flush();
            }
        }
    }
    // A fatal message aborts even when its level kept it from being written.
    if (type == QtFatalMsg)
        std::abort();
}
