#include "promo/RatingPrompt.h"

namespace dt {
// Filled in with the play screen.
void RatingPrompt::tick(Game&) {}
void RatingPrompt::ask(Game&) {}
}  // namespace dt
