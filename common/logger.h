#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

// Receives every message of the framework's logger and writes it, with a
// timestamp, to stderr and to a size-bounded log file.
class Logger
{
public:
    enum LogLevel { Debug = 0, Info = 1, Warning = 2, Critical = 3, Fatal = 4 };

    static Logger* instance();

    // logDir empty: "<documents>/countdown/logs"; fileName empty: "countdown.log".
    void init(const QString& logDir, const QString& fileName, LogLevel level);
    void setLevel(LogLevel level);
    LogLevel level() const;

    // The file is rotated when it would grow past this size; kRotations older
    // files are kept next to it.
    void setMaxFileSize(qint64 bytes);
    static constexpr int kRotations = 3;
    // A longer message (a whole server reply, say) is cut to this many bytes,
    // so that one line can never outgrow the rotation.
    static constexpr int kMaxMessageBytes = 4096;

    QString filePath() const;
    void write(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    Logger() = default;
    void openFile();
    void rotate();

    mutable QMutex m_mutex;
    QFile m_file;
    QString m_path;
    LogLevel m_level = Info;
    qint64 m_maxFileSize = 2 * 1024 * 1024;
    bool m_installed = false;
};
