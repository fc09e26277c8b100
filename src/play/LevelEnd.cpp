#include "play/LevelEnd.h"

namespace dt {
// Filled in with the play screen.
void LevelEnd::registerFind(Game&) {}
void LevelEnd::openResultPanel(Game&) {}
}  // namespace dt
