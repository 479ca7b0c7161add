/*
 * Defines the lcPlanNote logging category, named plannote, through which the plan-note code logs.
 */
#include "plannotelog.h"

Q_LOGGING_CATEGORY(lcPlanNote, "plannote")
