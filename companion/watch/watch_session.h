#ifndef COMPANION_WATCH_SESSION_H
#define COMPANION_WATCH_SESSION_H

#include "watch_control.h"
#include "watch_model.h"

#include <stdint.h>

// The interactive view of the search the model is started on, until q or
// Escape; returns the exit status. The console must be interactive. It opens
// at step 0, or where the opening move (when not null) leads. The walk
// ahead counts on while keys are awaited, up to budget steps, as check
// counts.
int watchSession(WatchModel *m, int64_t budget, const Move *opening);

#endif
