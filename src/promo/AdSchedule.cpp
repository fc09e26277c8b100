#include "promo/AdSchedule.h"

namespace dt {
// Filled in with the play screen.
void AdSchedule::adDue(Game&) {}
void AdSchedule::showInterstitial(Game&) {}
void AdSchedule::showVideo(Game&) {}
void AdSchedule::reloadInterstitial(Game&) {}
}  // namespace dt
