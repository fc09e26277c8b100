#pragma once
#include <functional>
#include <string>
#include <vector>

namespace dt {

// The content of the first element named `tag` in `text`: what lies between the first
// "<tag>" and the first "</tag>", or "" when either is missing or the closing tag does not
// come after the opening one.
std::string split(const std::string& text, const std::string& tag);

// One game of a promotion document.
struct FeedEntry {
    std::string gameName, gameDescription, gameURL, gamePrice;
    std::string imageAddress;  // the gameImage element: where the picture is
    int imageReference = 0;    // handle of the picture download
    std::string gameImage;   // the picture's runtime name once it has arrived, else ""
    int imageWidth = 0, imageHeight = 0;
    int feedIndex = 0;       // place in the document, kept when entries move up
    bool thisGame = false;   // named as this very game, recognised when its picture arrived
};

// One screen's copy of the promotion list: the parse of a document, the picture step and the
// organising step that leaves out the entry advertising this game itself.
class FeedList {
public:
    // A document may list any number of games; only the first ones are read, so that a huge
    // feed cannot start thousands of downloads.
    static constexpr int kMaxEntries = 64;
    using PictureRequest = std::function<int(const std::string& address)>;

    explicit FeedList(std::string thisGame) : THISGAME(std::move(thisGame)) {}

    // Reads a document's body. Each entry's picture is requested, in entry order, through
    // `request`, which gives the download's handle. False (and an empty list) when the
    // envelope's "<game>" and "</game>" counts differ.
    bool parse(const std::string& body, const PictureRequest& request);
    // A picture download finished: `pictureName` is its runtime name. Returns the entry's
    // current index, or -1 when no entry waits for `handle`.
    int pictureArrived(int handle, const std::string& pictureName, int width, int height);
    // Puts the list in its final order once it is loaded (a no-op before and after).
    void organise();

    // Entries the screens show: those before organising are all parsed entries.
    int shown() const { return static_cast<int>(entries.size()); }
    const FeedEntry& entry(int i) const { return entries[i]; }

    std::vector<FeedEntry> entries;
    int gameCount = 0;  // game elements read (at most kMaxEntries)
    int loaded = 0;     // the last entry's picture has arrived
    int doRemove = 0;   // an entry named THISGAME was recognised
    int remove = 0;     // its place in the document
    int sub = 0;        // entries left out as this game
    int organized = 0;
    std::string THISGAME;
};

// Replaces every byte that is not part of a well-formed UTF-8 sequence with "?" and cuts
// the text after `maxChars` characters (adding "…"): what the screens draw of a feed's text.
std::string displayText(const std::string& text, size_t maxChars);

}  // namespace dt
