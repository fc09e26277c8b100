/*
 * Fetches a promotion document and then its pictures, with all answers coming in through onHttp.
 * The document's answer is parsed, which requests a picture for each entry read; each later answer
 * is matched to its entry by handle, decoded and registered as a runtime sprite. Only then is the
 * list updated and the pictureArrived hook called with the entry's current index.
 */
#include "promo/FeedObject.h"

#include <filesystem>

#include "platform/PixelImage.h"
#include "platform/Renderer.h"

namespace dt {
namespace {

// Pictures larger than this on either side are refused (the downloads check it too).
constexpr int kMaxPictureSide = 2048;

}  // namespace

// The list made here is a placeholder; requestDocument replaces it with one that knows the game's
// name.
FeedObject::FeedObject(std::string kind) : GameObject(std::move(kind)), list("") {}

std::string FeedObject::baseAddress(const Game& game) {
    if (!game.settings.promoServer.empty()) return game.settings.promoServer;
    std::error_code ec;
    // Passing an error code makes a failure here report through ec instead of throwing.
    std::filesystem::path dir = std::filesystem::absolute(game.platform.assetDir, ec);
    return "file://" + (dir.lexically_normal() / "promo").string() + "/";
}

std::string FeedObject::pictureAddress(const Game& game, const std::string& address) {
    // "a.png" gets the base address in front, an address with "://" is used as it stands, and an
    // empty one stays empty.
    const bool relative = !address.empty() && address.find("://") == std::string::npos;
    return relative ? baseAddress(game) + address : address;
}

std::string FeedObject::documentName(const Game& game, const std::string& androidName) {
    return game.platform.device->osType() == OsType::Ios ? "i" + androidName : androidName;
}

bool FeedObject::registerPicture(Platform& platform, const std::string& bytes,
                                 const std::string& name, int& width, int& height) {
    PixelImage image;
    if (!loadImageMemory(bytes, image) || image.width > kMaxPictureSide ||
        image.height > kMaxPictureSide) {
        return false;
    }
    platform.renderer->setRuntimeSprite(name, image, 0, 0);
    width = image.width;
    height = image.height;
    return true;
}

void FeedObject::requestDocument(const std::string& androidName) {
    // Starting from a new list drops the old entries with their handles, so the old list no longer
    // matches picture answers.
    list = FeedList(game().settings.gamename);
    documentRequest_ =
        engine().httpGet(this, baseAddress(game()) + documentName(game(), androidName));
}

void FeedObject::onHttp(const HttpResult& result) {
    if (result.handle == documentRequest_) {
        documentRequest_ = 0;
        if (!result.ok) return;
        list.parse(result.body, [this](const std::string& address) {
            return engine().httpPicture(this, pictureAddress(game(), address));
        });
        return;
    }
    if (!result.ok) return;
    int feedIndex = -1;
    for (const FeedEntry& e : list.entries)
        if (e.imageReference == result.handle) feedIndex = e.feedIndex;
    if (feedIndex < 0) return;
    int w = 0, h = 0;
    // Named by the place in the document, which stays fixed while the index changes as entries are
    // removed.
    const std::string name = "promo/" + kind() + "/" + std::to_string(feedIndex);
    if (!registerPicture(platform(), result.body, name, w, h)) return;
    int index = list.pictureArrived(result.handle, name, w, h);
    // The index is -1 when the entry has just been taken out as this game, and the hook is then
    // skipped.
    if (index >= 0) pictureArrived(index);
}

}  // namespace dt
