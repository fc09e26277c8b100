/*
 * Composes a level's picture and registers it under one fixed name: pixels with the renderer, size
 * and tag with the assets. The tag in the file field serves as the cache key.
 */
#include "play/oLevel.h"

#include "levels/LevelPicture.h"
#include "platform/Assets.h"
#include "platform/PixelImage.h"
#include "platform/Renderer.h"
#include "play/PlayDepth.h"

namespace dt {

namespace {

// The uploaded picture records which level it shows, so that a restart keeps it.
std::string pictureTag(int level) { return "runtime:level:" + std::to_string(level); }

}  // namespace

oLevel::oLevel() : GameObject(kName) { depth = kDepthLevel; }

void oLevel::onCreate() {
    const int level = G().level;
    if (level < 1 || level > kLevelCount) return;
    std::string error;
    if (ensureLoaded(game(), level, error)) setSprite(kPicture);
}

bool oLevel::ensureLoaded(Game& game, int level, std::string& error) {
    const SpriteInfo* loaded = game.platform.assets->sprite(kPicture);
    // Level 12 is tagged "runtime:level:12"; a picture left by another level fails the match and
    // is replaced.
    if (loaded && loaded->file == pictureTag(level)) return true;
    Platform& p = game.platform;
    PixelImage image;
    // Returning before the registration keeps a failed level from being taken as loaded on the
    // next call.
    if (!composeLevelPicture(p.assetDir, level, image, error, &game.levelRegions)) return false;
    if (p.renderer) p.renderer->setRuntimeSprite(kPicture, image, 0, 0);
    SpriteInfo info;
    info.name = kPicture;
    info.file = pictureTag(level);
    info.width = image.width;
    info.height = image.height;
    p.assets->addRuntimeSprite(info);
    return true;
}

}  // namespace dt
