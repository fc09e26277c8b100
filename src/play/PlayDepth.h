#pragma once

namespace dt {

// Drawing depths of the play screen (lower is drawn in front and touched first): the marks
// lie in front of the miss areas so that a release on a mark is judged by the mark first.
enum PlayDepth {
    kDepthBackground = 1000,
    kDepthLevel = 900,
    kDepthMissArea = 800,
    kDepthMark = 700,
    kDepthCross = 650,
    kDepthZoomBar = 620,
    kDepthPanelPlate = 600,
    kDepthDisplay = 590,
    kDepthPointer = 450,
    kDepthBanner = 400,
    kDepthBackdrop = 300,
    kDepthBadge = 250,
    kDepthResultPanel = 200,
    kDepthPanelButton = 100,
    kDepthFade = 50,
};

}  // namespace dt
