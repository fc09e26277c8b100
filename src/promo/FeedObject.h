#pragma once
#include <string>

#include "core/GameObject.h"
#include "promo/Feed.h"

namespace dt {

// Base of the two promotion screens' objects: fetches one feed document, reads it into the
// object's own entry list and receives the entries' pictures, each matched by handle.
class FeedObject : public GameObject {
public:
    explicit FeedObject(std::string kind);

    // The base address of the feed documents: the setting `promoServer`, or the bundled
    // documents in assets/promo/ when it is empty. Read the same asynchronous way either way.
    static std::string baseAddress(const Game& game);
    // A picture's address as the feed gives it; one without a scheme lies beside the
    // documents.
    static std::string pictureAddress(const Game& game, const std::string& address);
    // The document's name on this system: iOS reads the "i" variants.
    static std::string documentName(const Game& game, const std::string& androidName);
    // Decodes a downloaded picture and registers it under `name`; false when it is not a
    // picture of a sane size.
    static bool registerPicture(Platform& platform, const std::string& bytes,
                                const std::string& name, int& width, int& height);

    // The document's answer (parse) or a picture's (the picture step).
    void onHttp(const HttpResult& result) override;

    FeedList list;

protected:
    // Starts the GET of `androidName` (or its iOS variant) from the base address.
    void requestDocument(const std::string& androidName);
    // Runs after the picture of entry `index` has arrived.
    virtual void pictureArrived(int index) {}

private:
    int documentRequest_ = 0;
};

}  // namespace dt
