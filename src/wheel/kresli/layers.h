// The wheel picture as layers: each part of the redraw (WheelLayer) is drawn
// once into a picture of its own and kept with the calls that drew it; the
// next redraw records its calls again (cheap: no pixels) and draws only the
// layers whose calls changed, then composes.
//
// The key of a layer is the list of its drawing calls, each compared by its
// geometry, text and the canvas state that kind of call reads (SameDrawing),
// plus the picture's pixel size and scale (the ring's clearing call). Every
// input of the layer's pixels is in that list: sizes, zoom, rotation,
// positions, colours, switches such as the decans, glyph sizes, fonts and
// texts (so the header follows the language). A layer whose key is equal
// is the picture a fresh drawing would give; any other is drawn again.
//
// Composing: the ring is opaque and starts the picture; the layers above it
// are transparent, kept as the 32 x 32 tiles their calls can reach, and laid
// over it in drawing order (source over); the hovered object's aspects are
// drawn straight onto the composed picture. A drawing without kept layers
// goes the same way, so kept and fresh pictures agree pixel for pixel.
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
    // clearing call) into the image, drawing only the layers whose calls
    // differ from the kept ones.
    void draw(QImage& image);
    // Forgets every kept layer and picture (the next draw is a fresh one).
    void forget();
    // Frees the memory as well.
    void release();
    // How many times a layer was drawn since the cache was made or released.
    int drawCount(WheelLayer l) const { return drawCount_[static_cast<int>(l)]; }
    // Tiles kept of a transparent layer.
    int keptTiles(WheelLayer l) const { return static_cast<int>(layers_[static_cast<int>(l)].tiles.size()); }

    // Tests: after each layer is drawn, count the pixels it inked outside
    // its kept tiles (there must be none).
    static void SetInkCheck(bool on);
    static long long InkOutsideTiles();

private:
    // A transparent layer kept as tiles.
    struct Layer {
        std::vector<WheelOp> ops;  // the key
        bool valid = false;
        unsigned version = 0;
        std::vector<int> tiles;              // grid indices of the kept tiles
        std::vector<int> blockOf;            // per grid tile: its place in tiles, or -1
        std::vector<std::uint32_t> pixels;   // kTile x kTile per kept tile, in that order
    };
    struct Composite {
        std::array<unsigned, kWheelLayers> versions{};
        QImage image;
        bool valid = false;
    };
    // Picture size of the last draw; a change drops every layer.
    void setSize(QSize pixels, double scale);
    void drawRing(const std::vector<WheelOp>& ops);
    void drawLayer(Layer& layer, const std::vector<WheelOp>& ops);
    // The ring with the kept layers of these versions over it, into img.
    void compose(QImage& img, const std::array<unsigned, kWheelLayers>& versions);

    LayerRecorder recorder_;
    QSize pixels_;
    double scale_ = 0;
    int gridW_ = 0, gridH_ = 0;
    QImage scratch_;  // transparent between layer drawings
    QImage ring_;
    std::vector<WheelOp> ringOps_;
    bool ringValid_ = false;
    unsigned ringVersion_ = 0;
    std::array<Layer, kWheelLayers> layers_;
    Composite composites_[2];  // the latest first
    QImage hoverImage_;        // the last picture with hover aspects
    unsigned nextVersion_ = 1;
    std::array<int, kWheelLayers> drawCount_{};
    std::vector<char> mask_;
};

}  // namespace kresli
