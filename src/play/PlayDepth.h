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
    kDepthHintMarker = 640,
    kDepthZoomBar = 620,
    kDepthPanelPlate = 600,
    kDepthDisplay = 590,
    kDepthHand = 460,
    kDepthPointer = 450,
    kDepthBanner = 400,
    kDepthBackdrop = 300,
    kDepthTutorialPicture = 290,  // the tutorial's explanation, on the dimmed screen
    kDepthTutorialPointer = 280,  // its markers, hands and zoom pointer over it
    kDepthReveal = 270,           // after a loss, the differences not found, over the backdrop
    kDepthBadge = 250,
    kDepthResultPanel = 200,
    kDepthPanelButton = 100,
    kDepthFade = 50,
    kDepthTutorialTool = -4,   // the magnifier and hint buttons during the tutorial
    kDepthOptionsClosed = -1,  // the options button once its panel has closed
    kDepthOptionsOpen = -6,    // the options button over its open panel
};

}  // namespace dt
