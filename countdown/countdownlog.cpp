#include "countdownlog.h"

Q_LOGGING_CATEGORY(lcCountdown, "countdown")
