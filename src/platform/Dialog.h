#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace dt {

class Renderer;

// A modal yes/no question or message drawn by the game itself in its own font; "#" in its
// text starts a new line.
class Dialog {
public:
    enum class Kind { Question, Message };

    Dialog(Kind kind, std::string text, std::function<void(bool)> onAnswer);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // The text as shown: one entry per line, split at "#".
    std::vector<std::string> lines() const;

    // Lays the panel out for the given labels and draws it over the frame.
    void draw(Renderer& r, const std::string& yesLabel, const std::string& noLabel,
              const std::string& okLabel);
    // A tap at (x, y): 1 for yes (or OK), 0 for no, -1 when it hits no button.
    int hit(double x, double y) const;
    // Delivers the answer to the code that asked.
    void answer(bool yes);

private:
    void layout(Renderer& r, const std::string& yesLabel, const std::string& noLabel,
                const std::string& okLabel);

    Kind kind_;
    std::string text_;
    std::function<void(bool)> onAnswer_;
    RectF panel_, yes_, no_;
    bool laidOut_ = false;
};

}  // namespace dt
