/*
 * Shows a message over a darkened screen, with two buttons for a question or one for a notice, and
 * hands the answer to a callback. Each draw first runs layout, which measures the text and stores
 * the panel and button rectangles. hit tests a point against those same rectangles, so it finds
 * nothing until a layout has been made. Neither hit nor draw calls the callback; that happens only
 * in answer.
 */
#include "platform/Dialog.h"

#include <algorithm>

#include "platform/Renderer.h"

namespace dt {
namespace {

constexpr const char* kFont = "fontDialog";
constexpr const char* kPanel = "spr_dialog_panel";
constexpr const char* kButton = "spr_dialog_button";
// The base height serves to stretch the panel picture to the height that the text needs.
constexpr double kPanelW = 440, kPanelBaseH = 300;  // the panel picture's size
constexpr double kTextW = 380;
constexpr double kButtonW = 150, kButtonH = 60;
constexpr double kPad = 30;

}  // namespace

Dialog::Dialog(Kind kind, std::string text, std::function<void(bool)> onAnswer)
    : kind_(kind), text_(std::move(text)), onAnswer_(std::move(onAnswer)) {}

// A '#' starts a new line and is not shown itself: "a##b" gives "a", an empty line and "b". An
// empty text still gives one empty line.
std::vector<std::string> Dialog::lines() const {
    std::vector<std::string> out(1);
    for (char c : text_) {
        if (c == '#') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

void Dialog::layout(Renderer& r, const std::string& yesLabel, const std::string& noLabel,
                    const std::string& okLabel) {
    TextStyle style;
    style.wrapWidth = kTextW;
    style.halign = HAlign::Center;
    double textH = 0;
    for (const std::string& line : lines()) {
        double w = 0, h = 0;
        // An empty line is measured as a blank, so that it takes up a line's height. draw makes
        // the same substitution and uses the same style; the two must agree or the text won't fit
        // the panel.
        r.measureText(kFont, line.empty() ? " " : line, style, w, h);
        textH += h;
    }
    // Padding lies above the text, between text and buttons, and below them. Text 80 high gives 30
    // + 80 + 30 + 60 + 30 = 230; text 40 high would give 190 and is raised to 200.
    double h = std::max(200.0, kPad + textH + kPad + kButtonH + kPad);
    panel_ = RectF{(kScreenWidth - kPanelW) / 2, (kScreenHeight - h) / 2, kPanelW, h};
    double by = panel_.y + h - kPad - kButtonH;
    if (kind_ == Kind::Question) {
        // No on the left, Yes on the right, as on the phones the game is made for.
        no_ = RectF{kScreenWidth / 2.0 - 20 - kButtonW, by, kButtonW, kButtonH};
        // The buttons start 20 px on either side of the screen's middle, leaving a gap of 40;
        // together they take 340 of the panel's 440 px.
        yes_ = RectF{kScreenWidth / 2.0 + 20, by, kButtonW, kButtonH};
    } else {
        // The single button uses yes_, so hit reports it as 1, and no_ is emptied.
        yes_ = RectF{(kScreenWidth - kButtonW) / 2, by, kButtonW, kButtonH};
        no_ = RectF{};
    }
    laidOut_ = true;
}

void Dialog::draw(Renderer& r, const std::string& yesLabel, const std::string& noLabel,
                  const std::string& okLabel) {
    layout(r, yesLabel, noLabel, okLabel);
    r.fillRect(RectF{0, 0, kScreenWidth, kScreenHeight}, kBlack, 0.55);
    // Placed by the panel's centre and stretched in height only: a panel 230 high is drawn at 230
    // / 300, about 0.77.
    r.drawSprite(kPanel, 0, kScreenWidth / 2.0, panel_.y + panel_.h / 2, 1, panel_.h / kPanelBaseH,
                 0, kWhite, 1);
    TextStyle style;
    style.wrapWidth = kTextW;
    style.halign = HAlign::Center;
    double y = panel_.y + kPad;
    for (const std::string& line : lines()) {
        const std::string shown = line.empty() ? " " : line;
        double w = 0, h = 0;
        r.measureText(kFont, shown, style, w, h);
        TextStyle shadow = style;
        shadow.color = kBlack;
        // The black copy goes first, so that the text drawn next lies over it and leaves a shadow
        // at the lower right.
        r.drawText(kFont, shown, kScreenWidth / 2.0 + 1, y + 2, shadow);
        r.drawText(kFont, shown, kScreenWidth / 2.0 - 1, y, style);
        y += h;
    }
    TextStyle label;
    label.halign = HAlign::Center;
    label.valign = VAlign::Middle;
    // Frame 0 of the button picture is the answer that goes ahead (green), frame 1 the one
    // that keeps things as they are.
    auto button = [&](const RectF& b, const std::string& text, int frame) {
        r.drawSprite(kButton, frame, b.x + b.w / 2, b.y + b.h / 2, 1, 1, 0, kWhite, 1);
        TextStyle shadow = label;
        shadow.color = kBlack;
        r.drawText(kFont, text, b.x + b.w / 2 + 1, b.y + b.h / 2 + 1, shadow);
        r.drawText(kFont, text, b.x + b.w / 2 - 1, b.y + b.h / 2 - 1, label);
    };
    if (kind_ == Kind::Question) {
        button(yes_, yesLabel, 0);
        button(no_, noLabel, 1);
    } else {
        button(yes_, okLabel, 0);
    }
}

// Gives 1 for the yes or OK button, 0 for no and -1 for anywhere else.
int Dialog::hit(double x, double y) const {
    if (!laidOut_) return -1;
    if (yes_.contains(x, y)) return 1;
    if (kind_ == Kind::Question && no_.contains(x, y)) return 0;
    return -1;
}

void Dialog::answer(bool yes) {
    // A notice reports true whatever is passed in, and a dialog without a callback does nothing.
    if (onAnswer_) onAnswer_(kind_ == Kind::Question ? yes : true);
}

}  // namespace dt
