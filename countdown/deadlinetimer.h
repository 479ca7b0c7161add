#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

class QTimer;

// Fires once at a wall-clock instant, however far ahead: a framework timer
// holds at most about 24.8 days, so the wait is made of steps, and every
// step checks the clock again.
class DeadlineTimer : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Longest single wait; short enough that a changed system clock is
    // noticed within the hour.
    static constexpr int kMaxStepMs = 60 * 60 * 1000;

    explicit DeadlineTimer(Clock clock, QObject* parent = nullptr);

    // An invalid instant stops the timer.
    void start(const QDateTime& at);
    void stop();
    bool isActive() const;
    QDateTime deadline() const { return m_deadline; }
    // The wait of the current step.
    int stepInterval() const;

public slots:
    // Fires when the deadline has come, otherwise waits for the next step.
    void check();

signals:
    void timeout();

private:
    void armNextStep(qint64 remainingMs);

    Clock m_clock;
    QTimer* m_step;
    QDateTime m_deadline;
};
