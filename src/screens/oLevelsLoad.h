#pragma once
#include <array>

#include "core/GameObject.h"
#include "screens/Button.h"

namespace dt {

// Draws the two labels on every thumbnail's plate ("Level 17" and "3/5") and the page number
// between the page-turn buttons.
class oLevelsLoad : public GameObject {
public:
    static constexpr const char* kName = "oLevelsLoad";
    static constexpr const char* kFont = "fontLevel";
    oLevelsLoad();
    // Runs once: the eight levels of the page.
    void onCreate() override;
    void onDraw(Renderer& r) override;

    // "Level 17" in a language (English outside 0 to 8).
    static std::string levelLabel(int idioma, int level);
    // "3/5": the differences found of a level, read as 0 to 5.
    static std::string foundLabel(int found);

    const std::array<int, 8>& levels() const { return levels_; }

private:
    std::array<int, 8> levels_{};
};

// Turns the level-select page forward (oFSiguiente) or back (oFAtras), wrapping between the
// first and the last page, and builds the screen anew; a level that was starting is dropped.
class PageTurn : public Button {
public:
    PageTurn(const char* kind, int step);

protected:
    // Runs in the release.
    void action() override;

private:
    int step_;
};

class Engine;
// Registers the labels and the two page-turn buttons.
void registerLevelLabelKinds(Engine& e);

}  // namespace dt
