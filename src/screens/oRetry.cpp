/*
 * Retries by restarting the current screen; no level number changes here.
 */
#include "screens/oRetry.h"

namespace dt {

void oRetry::action() { engine().restartScreen(); }

}  // namespace dt
