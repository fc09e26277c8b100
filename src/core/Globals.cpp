/*
 * Builds the level keys used in saving: 9 gives "09", 10 gives "10".
 */
#include "core/Globals.h"

namespace dt {

std::string levelKey(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace dt
