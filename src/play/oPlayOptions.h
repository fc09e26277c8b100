#pragma once
#include <cstdint>
#include <vector>

#include "core/GameObject.h"

namespace dt {

// The options button of the play screen: opens a panel over the running level with the sound,
// music and vibration switches, help, menu and a back button, and freezes the level (play 5,
// back-key mode 1) until the panel closes by this button, the panel's back button or the back
// key.
class oPlayOptions : public GameObject {
public:
    static constexpr const char* kName = "oPlayOptions";
    // How the panel was closed: each way differs in its click, the button's armed flag and
    // whether the magnifier may be switched on again at once.
    enum class Close { Button, BackButton, BackKey };

    oPlayOptions();
    // Runs once: closed and unarmed.
    void onCreate() override;
    // Finger down: armed inside the 31 px box while playable, or anywhere on it while open.
    void onPress(const Touch& t) override;
    // The held finger slid off: full size, unarmed.
    void onLeave(const Touch& t) override;
    // Finger up inside the box while armed: opens the panel, or closes it.
    void onRelease(const Touch& t) override;

    // Closes the open panel the given way.
    void close(Close how);
    // The options button of the running play screen, or null.
    static oPlayOptions* of(Engine& e);

    int tf = 0;  // 1 while the panel is open
    int go = 0;  // armed

private:
    void open();
    std::vector<uint64_t> parts_;  // the open panel's objects
};

}  // namespace dt
