// SDL events to game input.
#include "platform/sdl/SdlInput.h"

namespace dt {

// Raw values undo the letterbox: with box.x 100 and scale 0.5, x 240 gives rawX 100 + 240 * 0.5 =
// 220. A scale of zero or less becomes 1, so rawScale is always positive.
InputEvent SdlInput::make(InputEvent::Type type, double x, double y, const Letterbox& box) {
    InputEvent ev;
    ev.type = type;
    ev.touch.x = x;
    ev.touch.y = y;
    ev.touch.rawScale = box.scale > 0 ? box.scale : 1;
    ev.touch.rawX = box.x + x * ev.touch.rawScale;
    ev.touch.rawY = box.y + y * ev.touch.rawScale;
    return ev;
}

// Presses and moves pass through here, so that letGo() has a last position to report.
InputEvent SdlInput::track(InputEvent ev) {
    last_ = ev.touch;
    return ev;
}

// Does nothing when nothing is held. Only x and y become -1; the raw position and scale stay those
// of the last press or move.
void SdlInput::letGo(std::vector<InputEvent>& out) {
    if (!mouseDown_ && !fingerDown_) return;
    mouseDown_ = fingerDown_ = false;
    InputEvent ev;
    ev.type = InputEvent::Type::Release;
    ev.touch = last_;
    ev.touch.x = ev.touch.y = -1;
    out.push_back(ev);
}

void SdlInput::handle(const SDL_Event& e, const Letterbox& box, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can repeat a touch as mouse events under this id; the finger cases handle
            // touches, so taking both would double each press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Mouse and finger exclude each other: whichever is held first keeps the pointer until
            // it ends.
            if (fingerDown_) break;
            letGo(out);  // a second press means the window never saw the first one end
            mouseDown_ = true;
            out.push_back(track(make(Type::Press, e.button.x, e.button.y, box)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(track(make(Type::Move, e.motion.x, e.motion.y, box)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // After letGo() has ended the press, a late button release is dropped, so the game
            // does not get a second one.
            if (!mouseDown_) break;
            mouseDown_ = false;
            out.push_back(make(Type::Release, e.button.x, e.button.y, box));
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is held; finger_ then filters motion and
            // release by id.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // Finger positions are fractions: 0.5 across a 480 wide screen gives x 240.
            out.push_back(
                track(make(Type::Press, e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight, box)));
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            out.push_back(
                track(make(Type::Move, e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight, box)));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            out.push_back(make(Type::Release, e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight, box));
            break;
        case SDL_WINDOWEVENT:
            // Another window took the pointer: its release will never come here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGo(out);
            break;
        // Acts on release, since a held key repeats its key-down events but comes up once.
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                InputEvent ev;
                ev.type = Type::Back;
                out.push_back(ev);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace dt
