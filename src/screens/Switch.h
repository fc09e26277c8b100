#pragma once
#include <string>

#include "core/Globals.h"
#include "core/GameObject.h"
#include "screens/Button.h"

namespace dt {

// What one of the three settings switches looks like and governs: the rest of the behaviour is
// the same for all three.
struct SwitchKind {
    enum class Effect { Sound, Music, Vibration };
    const char* name;       // the switch kind, "oSound"
    const char* indicator;  // its indicator's kind, "oSonidoT"
    const char* sprite;     // the switch's picture
    const char* rowSprite;  // its picture as a row of the in-play options panel
    int Globals::*value;    // the setting, 0 off or 1 on
    const char* saveKey;    // its key in GLOBALES
    Effect effect;          // what switching it on or off does besides saving

    static const SwitchKind kKinds[3];
    // The kind named `name`, or null.
    static const SwitchKind* find(const std::string& name);
};

// Switches sound effects, music or vibration on and off (on the options screen and in the
// in-play options panel); the toggle runs in the release and is saved at once.
class Switch : public Button {
public:
    explicit Switch(const SwitchKind& kind);

    // Runs once: on the play screen it takes its panel row's picture and hit box.
    void onCreate() override;

    // The held finger arms the switch: it and its indicator shrink together.
    void onPress(const Touch& t) override;
    // Sliding off restores both.
    void onLeave(const Touch& t) override;

    const SwitchKind& kindInfo() const { return kind_; }

protected:
    // The sound switch clicks only when it switches sound on; the others click as any button.
    void click() override;
    void action() override;

private:
    Instance* indicator() const;
    void syncIndicatorScale();
    const SwitchKind& kind_;
};

// The picture beside a switch that shows its setting: frame 0 off, frame 1 on.
class SwitchIndicator : public GameObject {
public:
    explicit SwitchIndicator(const SwitchKind& kind);
    // Runs once: shows the setting as it is now.
    void onCreate() override;

private:
    const SwitchKind& kind_;
};

class Engine;
// Registers the three switches and their indicators.
void registerSwitchKinds(Engine& e);

}  // namespace dt
