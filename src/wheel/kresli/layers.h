// The wheel picture as layers: each part of the redraw (WheelLayer) is kept
// drawn with the calls that drew it; the next redraw records its calls again
// (cheap: no pixels) and draws only what those changes reach.
//
// The key of a layer is the list of its drawing calls, each compared by its
// geometry, text and the canvas state that kind of call reads (SameDrawing),
// plus the picture's pixel size and scale (the ring's clearing call). Every
// input of the layer's pixels is in that list: sizes, zoom, rotation,
// positions, colours, switches such as the decans, glyph sizes, fonts and
// texts (so the header follows the language). A layer whose key is equal
// is the picture a fresh drawing would give; any other is drawn again.
//
// How the picture is made, the same for a kept and a fresh one, so the two
// agree pixel for pixel:
// - the lower layers are drawn straight onto one picture in drawing order,
//   kept at three stages: the ring (opaque); then the header and the
//   pointers; then the aspect lines. A change redraws from the stage where
//   it lies (a new aspect colour: only the aspect lines onto the kept
//   pointers stage);
// - the houses and the glyphs of each chart are drawn each into a
//   transparent picture of their own, where only the 32 x 32 tiles that
//   took ink (among those the calls can reach) are laid over the lower
//   stages in drawing order (source over): an unchanged chart's houses and
//   glyphs are kept while the other chart or the aspects change;
// - the hovered object's aspects are drawn straight onto the composed
//   picture.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

#include "wheel/WheelCanvas.h"

namespace kresli {

// Records a redraw split by its layers (no marks, no scene calls).
class LayerRecorder : public RecordingCanvas {
public:
    LayerRecorder();
    LayerRecorder(const LayerRecorder&) = delete;
    LayerRecorder& operator=(const LayerRecorder&) = delete;
    void beginLayer(WheelLayer layer) override;
    void mark(const char*) override {}
    void beginScene() override {}
    void endScene() override {}
    // Forgets the calls and the canvas state of the last redraw, keeping the
    // memory; calls before the first beginLayer go to the ring.
    void reset();
    const std::vector<WheelOp>& layer(WheelLayer l) const { return layers_[static_cast<int>(l)]; }
    bool empty() const;

private:
    std::array<std::vector<WheelOp>, kWheelLayers> layers_;
};

class LayerCache {
public:
    LayerCache() = default;
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;
    LayerRecorder& recorder() { return recorder_; }
    // Composes the wheel just recorded (its ring layer starts with the
    // clearing call) into the image, drawing only what changed. Without
    // keep, every layer is drawn afresh straight into the image's memory
    // and no picture is kept for later (the same pixels as a kept draw).
    void draw(QImage& image, bool keep = true);
    // Forgets every kept layer and picture (the next draw is a fresh one).
    void forget();
    // Frees the memory as well.
    void release();
    // How many times a layer was drawn since the cache was made or released.
    int drawCount(WheelLayer l) const { return drawCount_[static_cast<int>(l)]; }

    // Tests: after each transparent layer is drawn, count the pixels it
    // inked outside the tiles its calls can reach (there must be none).
    static void SetInkCheck(bool on);
    static long long InkOutsideTiles();

private:
    // The calls a layer was last drawn with, and a number for that drawing.
    struct Key {
        std::vector<WheelOp> ops;
        bool valid = false;
        unsigned version = 0;
    };
    // A transparent layer: its picture and its 32 x 32 tiles that took ink
    // (among those its calls can reach).
    struct Tiles {
        QImage image;
        std::vector<char> mask;
    };
    // A kept picture and the versions it was made of.
    struct Picture {
        std::array<unsigned, kWheelLayers + 1> made{};
        QImage image;
        bool valid = false;
        unsigned version = 0;
    };
    // Version of a layer's calls (0: no calls); changed is set when new.
    unsigned keyOf(WheelLayer l, bool& changed);
    // Picture size of the last draw; a change drops everything.
    void setSize(QSize pixels, double scale);
    // Draws the calls of layers first..last onto the image.
    void drawCalls(QImage& img, WheelLayer first, WheelLayer last);
    // Draws the calls of layers first..last onto a copy of `from`.
    void drawStage(Picture& stage, const QImage& from, WheelLayer first, WheelLayer last);
    void drawTiles(WheelLayer l);
    // Makes a transparent layer's picture transparent again.
    void clearTiles(Tiles& layer);
    // The lower picture (none: the picture as it is) with the transparent
    // layers of these versions over it, into img (fresh: its memory is new).
    void compose(QImage& img, const QImage* lower, const std::array<unsigned, kWheelLayers + 1>& made,
                 bool fresh = false);

    LayerRecorder recorder_;
    QSize pixels_;
    double scale_ = 0;
    int gridW_ = 0, gridH_ = 0;
    std::array<Key, kWheelLayers> keys_;
    std::array<Tiles, kWheelLayers> tiles_;
    Picture ring_, pointers_, aspects_;  // the lower stages
    Picture composites_[2];              // the latest first
    QImage hoverImage_;                  // the last picture with hover aspects
    unsigned nextVersion_ = 1;
    std::array<int, kWheelLayers> drawCount_{};
    std::vector<char> mask_;
};

}  // namespace kresli
