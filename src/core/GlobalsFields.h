#pragma once
#include <string>

namespace dt {

struct Globals;

// The whole-number fields of Globals by name, for scripts and tools ("level", "score", ...);
// null for a name that is not one.
int* globalsField(Globals& g, const std::string& name);

}  // namespace dt
