/*
 * Drives the settings switches from one table whose rows tie a switch to its indicator, its
 * Globals field and its save key. A tap goes through Button's press and release into action(),
 * which flips the field, applies the effect, updates the indicator and saves. The indicator is a
 * separate instance looked up by kind name at each use, so a screen without one still works.
 */
#include "screens/Switch.h"

#include "core/SaveFile.h"
#include "platform/Assets.h"
#include "platform/Engine.h"

namespace dt {

const SwitchKind SwitchKind::kKinds[3] = {
    {"oSound", "oSonidoT", "spr_switch_sound", "spr_row_sound", &Globals::sonido, "sonido",
     Effect::Sound},
    {"oMusic", "oMusicT", "spr_switch_music", "spr_row_music", &Globals::musica, "musica",
     Effect::Music},
    {"oVibrate", "oVibrateT", "spr_switch_vibrate", "spr_row_vibrate", &Globals::vibrar, "vibrar",
     Effect::Vibration},
};

const SwitchKind* SwitchKind::find(const std::string& name) {
    for (const SwitchKind& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

namespace {
constexpr int kHapticMiss = 45;  // the effect a miss plays, felt once when vibration comes on
}  // namespace

Switch::Switch(const SwitchKind& kind) : Button(kind.name, kind.sprite, 0), kind_(kind) {}

void Switch::onCreate() {
    Button::onCreate();
    if (engine().screen() != "rPlay") return;
    // Button::onCreate has already measured the other picture, so the hit box must be taken again
    // from the row's picture, or touches would be tested against the wrong size.
    setSprite(kind_.rowSprite);
    if (const SpriteInfo* info = spriteInfo()) {
        toto1 = 0.45 * info->width;
        toto2 = 0.45 * info->height;
    }
}

Instance* Switch::indicator() const { return engine().first(kind_.indicator); }

void Switch::syncIndicatorScale() {
    if (Instance* ind = indicator()) {
        // Callers let Button handle the touch first, so go is already current: a press outside the
        // hit box leaves the indicator at full scale.
        ind->xscale = go ? 0.9 : 1;
        ind->yscale = go ? 0.9 : 1;
    }
}

void Switch::onPress(const Touch& t) {
    Button::onPress(t);
    syncIndicatorScale();
}

void Switch::onLeave(const Touch& t) {
    Button::onLeave(t);
    syncIndicatorScale();
}

void Switch::click() {
    // This runs before action() changes the setting, so the sound switch leaves its click to
    // action(), which knows the new state.
    if (kind_.effect != SwitchKind::Effect::Sound) Button::click();
}

void Switch::action() {
    syncIndicatorScale();
    Globals& g = G();
    int& value = g.*kind_.value;
    const bool on = value != 1;  // a damaged value counts as off, so a tap switches it on
    switch (kind_.effect) {
        case SwitchKind::Effect::Sound:
            // Switching sound on is heard; switching it off is silent.
            if (on && platform().audio) platform().audio->play("sound_button", 0);
            break;
        case SwitchKind::Effect::Music:
            // Music that plays becomes audible or silent at once; nothing starts or stops.
            if (platform().audio) platform().audio->setGain("sound_background", on ? 100 : 0);
            break;
        case SwitchKind::Effect::Vibration:
            if (on && platform().haptics) platform().haptics->play(kHapticMiss);
            break;
    }
    value = on ? 1 : 0;
    if (Instance* ind = indicator()) ind->frame = value;
    SaveFile::writeNumbers(game().store, {{kind_.saveKey, value}});
}

SwitchIndicator::SwitchIndicator(const SwitchKind& kind)
    : GameObject(kind.indicator), kind_(kind) {
    depth = 100;
}

void SwitchIndicator::onCreate() {
    setSprite("spr_switch_state");
    // Any stored value but 1 shows as off, the same reading Switch::action uses.
    frame = G().*kind_.value == 1 ? 1 : 0;
}

void registerSwitchKinds(Engine& e) {
    for (const SwitchKind& k : SwitchKind::kKinds) {
        // The factories may keep k by reference after the loop ends, because it is an element of
        // the static kKinds array.
        e.registerKind(k.name, [&k] { return std::make_unique<Switch>(k); });
        e.registerKind(k.indicator, [&k] { return std::make_unique<SwitchIndicator>(k); });
    }
}

}  // namespace dt
