#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCountdown)
// One line per record at load: debug level, off unless enabled (e.g.
// QT_LOGGING_RULES="countdown.records.debug=true"); at start the store and
// the list model each log one summary line instead.
Q_DECLARE_LOGGING_CATEGORY(lcCountdownRecords)
