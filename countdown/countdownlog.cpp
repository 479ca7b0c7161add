/*
 * Defines both logging categories; countdown.records starts at info, so its debug lines stay off.
 */
#include "countdownlog.h"

Q_LOGGING_CATEGORY(lcCountdown, "countdown")
Q_LOGGING_CATEGORY(lcCountdownRecords, "countdown.records", QtInfoMsg)
