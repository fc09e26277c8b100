#include "screens/oMiniLevels.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Language.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/PixelImage.h"
#include "platform/Renderer.h"
#include "screens/LevelPage.h"
#include "screens/PlainPicture.h"

namespace dt {

namespace {

// Drawing depths of the level select, front to back.
constexpr int kDepthChosen = -51;  // the thumbnail and frame of the level that starts
constexpr int kDepthFade = -50;
constexpr int kDepthBadge = 12;
constexpr int kDepthPlate = 15;
constexpr int kDepthThumb = 20;
constexpr int kDepthFrame = 30;
constexpr int kFramePad = 9;     // the frame stands 9 px up and left of its thumbnail
constexpr int kPlateTop = 67;    // the label plate covers the thumbnail from 67 px down

// The committed thumbnails are 192 x 118; each output pixel averages the block of source
// pixels it covers (a box filter), so that the smaller copy stays sharp without flicker.
PixelImage shrink(const PixelImage& src, int w, int h) {
    PixelImage out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::vector<int> x0(w), x1(w);
    for (int x = 0; x < w; ++x) {
        x0[x] = x * src.width / w;
        x1[x] = std::max(x0[x] + 1, (x + 1) * src.width / w);
    }
    std::vector<uint32_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
        std::fill(row.begin(), row.end(), 0);
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t* line = src.at(0, sy);
            uint32_t* acc = row.data();
            for (int x = 0; x < w; ++x, acc += 4) {
                for (int sx = x0[x]; sx < x1[x]; ++sx) {
                    const uint8_t* p = line + sx * 4;
                    acc[0] += p[0], acc[1] += p[1], acc[2] += p[2], acc[3] += p[3];
                }
            }
        }
        uint8_t* d = out.at(0, y);
        const uint32_t* acc = row.data();
        for (int x = 0; x < w; ++x, acc += 4, d += 4) {
            // Blocks of 1, 2 or 4 pixels at this size: a shift in place of a slow division.
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1[x] - x0[x]));
            if ((n & (n - 1)) == 0) {
                const int shift = __builtin_ctz(n);
                for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((acc[c] + n / 2) >> shift);
            } else {
                for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((acc[c] + n / 2) / n);
            }
        }
    }
    return out;
}

std::string pictureName(int slot) { return "spr_thumb" + std::to_string(slot); }
std::string pictureTag(int level) { return "runtime:thumb:" + std::to_string(level); }

}  // namespace

oMiniLevels::oMiniLevels(int slot) : GameObject(kindName(slot)), slot_(slot) {
    depth = kDepthThumb;
}

const char* oMiniLevels::replayQuestion(int idioma) {
    static const char* const kText[kLanguageCount] = {
        "Level completed. Do you want to play again? Does not change the score.",
        "Nivel completado. ¿Desea volver a jugarlo? No modificara el score.",
        "Nível completado. Você quer jogar de novo? Não altera as pontuações.",
        "Level beendet. Wollen Sie wieder zu spielen? Ändert sich nicht, die Noten.",
        "Уровень завершен. Вы хотите, чтобы играть снова? Не изменить счет.",
        "级别完成。你想再次发挥？不改变比分。",
        "Niveau complété. Voulez-vous rejouer ? Cela ne change par le score.",
        "Livello completato. Vuoi giocare di nuovo? Non cambierà il punteggio.",
        "レベル攻略！スコアの変化はありませんが、もう一度プレイし直しますか？",
    };
    return kText[idioma >= 0 && idioma < kLanguageCount ? idioma : 0];
}

void oMiniLevels::onCreate() {
    n_ = levelInSlot(levelPage(G()), slot_);
    if (n_ < 1 || n_ > kLevelCount) {
        // Page 38 holds four levels: slots 5 to 8 stay empty.
        removeSelf();
        return;
    }
    loadPicture();
    setTimer(1, 1);
}

// The slot's picture is made at run time from assets/levels/thumbs/NNN.jpg. A picture that
// cannot be read leaves the slot without one: it still answers taps, and its frame and labels
// show as for any level.
void oMiniLevels::loadPicture() {
    Platform& p = platform();
    const std::string name = pictureName(slot_);
    const SpriteInfo* loaded = p.assets ? p.assets->sprite(name) : nullptr;
    hasPicture_ = loaded && loaded->file == pictureTag(n_);
    if (!hasPicture_) {
        char file[32];
        std::snprintf(file, sizeof file, "/levels/thumbs/%03d.jpg", n_);
        PixelImage image;
        if (loadImageFile(p.assetDir + file, image) && !image.empty()) {
            if (p.renderer) p.renderer->setRuntimeSprite(name, shrink(image, kWidth, kHeight), 0, 0);
            hasPicture_ = true;
        }
        SpriteInfo info;
        info.name = name;
        info.file = hasPicture_ ? pictureTag(n_) : "";
        info.width = static_cast<int>(kWidth);
        info.height = static_cast<int>(kHeight);
        if (p.assets) p.assets->addRuntimeSprite(info);
    }
    setSprite(name);
}

void oMiniLevels::onDraw(Renderer& r) {
    if (hasPicture_) GameObject::onDraw(r);
}

void oMiniLevels::onTimer(int n) {
    if (n == 0) {
        engine().gotoScreen("rPlay");
    } else if (n == 1) {
        if (G().status(n_) == 2) engine().create("oCompleted", x, y);
        engine().create(oRecuadro::kName, x - kFramePad, y - kFramePad);
        engine().create("oMiniLevel", x, y + kPlateTop);
    }
}

void oMiniLevels::onRelease(const Touch&) {
    Globals& g = G();
    if (g.mouse != 1) return;
    playEffect("sound_button");
    g.level = n_;
    if (g.cell(n_, kRowFoundCount) < 5) {
        setTimer(0, kStartFrames);
        g.mouse = 5;
        engine().create(oTrans2::kName, 0, 0);
        depth = kDepthChosen;
    } else {
        replay();
    }
}

// A completed level is played again only once the player confirms; its marks and misses are
// cleared (in memory, saved with the next write of the grid), its found count and hints kept.
void oMiniLevels::replay() {
    Game& game = this->game();
    const int level = n_;
    engine().question(replayQuestion(G().idioma), [&game, level](bool yes) {
        if (!yes) return;
        Globals& g = game.g;
        for (int row = kRowFound1; row < kRowFoundCount; ++row) g.setCell(level, row, 0);
        g.setCell(level, kRowMisses, 0);
        game.engine.gotoScreen("rPlay");
    });
}

oRecuadro::oRecuadro() : GameObject(kName) { depth = kDepthFrame; }

void oRecuadro::onCreate() { setSprite("spr_level_frame"); }

void oRecuadro::onRelease(const Touch&) {
    Globals& g = G();
    if (g.mouse != 5) return;
    if (g.cell(g.level, kRowFoundCount) < 5) {
        blend = Color{0, 0, 255, 255};
        depth = kDepthChosen;
    }
    g.mouse = 6;
}

oTrans2::oTrans2() : GameObject(kName) { depth = kDepthFade; }

void oTrans2::onCreate() {
    setSprite("spr_fade");
    alpha = 0;
}

void oTrans2::onStep() {
    if (alpha < 1) {
        alpha = std::min(1.0, alpha + 0.05);
    } else {
        removeSelf();
    }
}

void registerLevelSelectKinds(Engine& e) {
    for (int k = 1; k <= kLevelsPerPage; ++k) {
        e.registerKind(oMiniLevels::kindName(k), [k] { return std::make_unique<oMiniLevels>(k); });
    }
    e.registerKind(oRecuadro::kName, [] { return std::make_unique<oRecuadro>(); });
    e.registerKind(oTrans2::kName, [] { return std::make_unique<oTrans2>(); });
    e.registerKind("oMiniLevel", [] {
        return std::make_unique<PlainPicture>("oMiniLevel", "spr_label_plate", 0, kDepthPlate);
    });
    e.registerKind("oCompleted", [] {
        return std::make_unique<PlainPicture>("oCompleted", "spr_completed", 0, kDepthBadge);
    });
}

}  // namespace dt
