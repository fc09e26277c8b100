#pragma once
#include <string>

#include "core/GameObject.h"

namespace dt {

// Thumbnail k (1 to 8) of the level-select page: shows its level's picture, makes its frame,
// label plate and (for a completed level) its badge, and starts or replays its level when
// tapped. The eight kinds differ only in k.
class oMiniLevels : public GameObject {
public:
    static constexpr int kStartFrames = 36;  // 0.6 s from the tap to the play screen
    static constexpr double kWidth = 150, kHeight = 92;

    explicit oMiniLevels(int slot);
    static std::string kindName(int slot) { return "oMiniLevels" + std::to_string(slot); }

    // Runs once: takes its level from the page, or removes itself past level 300.
    void onCreate() override;
    // Timer 1: one frame after creation, the frame, plate and badge. Timer 0: the start.
    void onTimer(int n) override;
    // A release over the thumbnail (no press needed): chooses the level.
    void onRelease(const Touch& t) override;
    // Draws the picture, when it could be read.
    void onDraw(Renderer& r) override;

    int slot() const { return slot_; }
    int level() const { return n_; }
    bool hasPicture() const { return hasPicture_; }

    // The replay question in a language (English outside 0 to 8).
    static const char* replayQuestion(int idioma);

private:
    void loadPicture();
    void replay();

    int slot_;
    int n_ = 0;
    bool hasPicture_ = false;
};

// The frame around a thumbnail: lights up blue when its level is the one starting.
class oRecuadro : public GameObject {
public:
    static constexpr const char* kName = "oRecuadro";
    oRecuadro();
    void onCreate() override;
    // A release over the frame, after the thumbnail's own: only while a level is starting.
    void onRelease(const Touch& t) override;
};

// The fade over the level select while a chosen level starts.
class oTrans2 : public GameObject {
public:
    static constexpr const char* kName = "oTrans2";
    oTrans2();
    void onCreate() override;
    // Every frame: 0.05 more opaque; gone once fully opaque.
    void onStep() override;
};

class Engine;
// Registers the thumbnails, their frame, plate and badge, and the fade.
void registerLevelSelectKinds(Engine& e);

}  // namespace dt
