#pragma once

namespace dt {

class Game;

// Continue to the next unfinished level: skips completed levels one per frame, wraps after the
// last level, and leads to the more-games list once every difference has been found.
class ContinueStep {
public:
    // Runs one pass; true when another pass must run on the next frame.
    bool pass(Game& game);

private:
    int skipped_ = 0;  // levels skipped since the search began
};

}  // namespace dt
