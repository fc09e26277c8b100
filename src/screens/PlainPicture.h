#pragma once
#include <string>

#include "core/GameObject.h"

namespace dt {

// A picture placed by a screen's layout with no behaviour of its own (backgrounds, and the
// play screen's tool buttons until they are given theirs); kinds differ only in picture,
// frame and depth.
class PlainPicture : public GameObject {
public:
    PlainPicture(std::string kind, std::string sprite, int pictureFrame, int drawDepth)
        : GameObject(std::move(kind)), picture_(std::move(sprite)) {
        frame = pictureFrame;
        depth = drawDepth;
    }
    // Runs once: shows the picture.
    void onCreate() override { setSprite(picture_); }

private:
    std::string picture_;
};

}  // namespace dt
