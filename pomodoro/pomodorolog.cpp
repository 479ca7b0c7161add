/*
 * Defines the lcPomodoro logging category under the name "pomodoro".
 */
#include "pomodorolog.h"

Q_LOGGING_CATEGORY(lcPomodoro, "pomodoro")
