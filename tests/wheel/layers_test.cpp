// The main window's picture composed from kept layers: after every kind of
// change it equals a fresh drawing of the same state pixel for pixel, the
// layers whose drawing changed are drawn again and the others are kept.
#include "support/wheel_fixture.h"

#include <set>

#include "wheel/canvas/coverage_raster.h"
#include "wheel/kresli/layers.h"

namespace {

using L = WheelLayer;

// The first pixel where two pictures differ, or "" when they are equal.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "size";
    if (a.devicePixelRatio() != b.devicePixelRatio()) return "scale";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// The wheel drawn with nothing kept and no memory reused: the recorded
// layers drawn in order onto a picture of QImage's own memory, each
// transparent layer on a transparent picture of the whole size laid over
// it as a whole, the hovered object's aspects last.
QImage Uncached(const WheelPicture& picture) {
    kresli::LayerRecorder rec;
    DrawChartWheel(rec, picture);
    auto replay = [&](QImage& img, L first, L last) {
        QPainterCanvas canvas(img);
        canvas.beginScene();
        for (int l = int(first); l <= int(last); ++l) {
            const std::vector<WheelOp>& ops = rec.layer(L(l));
            ReplayOps(canvas, ops.data(), ops.data() + ops.size());
        }
        canvas.endScene();
    };
    const std::vector<WheelOp>& ring = rec.layer(L::Ring);
    if (ring.empty() || ring.front().kind != WheelOp::Clear) return {};
    QImage img(ring.front().pixels, QImage::Format_ARGB32_Premultiplied);
    {
        QPainterCanvas canvas(img);
        ReplayOps(canvas, ring.data(), ring.data() + 1);  // the clearing call
        canvas.beginScene();
        ReplayOps(canvas, ring.data() + 1, ring.data() + ring.size());
        canvas.endScene();
    }
    replay(img, L::Header, L::OuterPointers);
    replay(img, L::Aspects, L::Aspects);
    for (L l : {L::InnerHouses, L::OuterHouses, L::InnerGlyphs, L::OuterGlyphs}) {
        if (rec.layer(l).empty()) continue;
        QImage layer(img.size(), img.format());
        layer.fill(0);
        layer.setDevicePixelRatio(img.devicePixelRatio());
        layer.setDotsPerMeterX(img.dotsPerMeterX());
        layer.setDotsPerMeterY(img.dotsPerMeterY());
        replay(layer, l, l);
        wheelraster::ComposeOver(reinterpret_cast<std::uint32_t*>(img.bits()), int(img.bytesPerLine() / 4),
                                 reinterpret_cast<const std::uint32_t*>(layer.constBits()),
                                 int(layer.bytesPerLine() / 4), img.width(), img.height());
    }
    replay(img, L::Hover, L::Hover);
    return img;
}

class WheelLayers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWheelState();
        kresli::LayerCache::SetInkCheck(true);
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 101, 117, 201, 301};
        for (int slot : {2, 4}) {
            int n = 1;
            for (int code : codes) {
                PutBody(n, code, slot, 19.0 * n + (slot == 4 ? 47 : 0), n % 4 == 0);
                ++n;
            }
            PutEqualHouses(slot, slot == 4 ? 25 : 8);
            for (int a = 1; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    if ((a + b) % 3 == 0) PutAspect(slot, a, b, 1 + (a * b) % 20, 0.4 * (a % 5), 6);
            PutAspect(slot, 1, 2, 3, 0, 6);  // a square between the Sun and the Moon
            PutAspect(slot, 2, kCuspBase + 4, 1, 1, 6);  // cusps: both entries, as the core fills them
            PutAspect(slot, kCuspBase + 4, 2, 1, 1, 6);
            PutAspect(slot, 3, kCuspBase + 9, 4, 2, 6);
            PutAspect(slot, kCuspBase + 9, 3, 4, 2, 6);
            ChartSlots[slot].CasNeznamy = false;  // the house system line of the header
            ChartSlots[slot].Jmeno = slot == 2 ? "Jana" : "Tranzit";
        }
        AsteroidNames[1] = "Ceres";
        PartNames[1] = "Fortuna";
        FixedStars[1].Nazev = "Algol";
        HouseSystemNames[1] = "Placidus";
        ChartSlots[2].Dum = ChartSlots[4].Dum = 1;
        picture = WheelPicture{};
        picture.width = 640;
        picture.height = 600;
        SetWheelTarget(&shown, picture);
    }
    void TearDown() override {
        SetWheelTarget(nullptr, {});
        kresli::LayerCache::SetInkCheck(false);
    }

    QImage Fresh() const {
        QImage img;
        DrawChartWheel(img, picture);
        return img;
    }
    std::array<int, kWheelLayers> Counts() const {
        std::array<int, kWheelLayers> c{};
        for (int l = 0; l < kWheelLayers; ++l) c[l] = WheelLayerDrawCount(static_cast<WheelLayer>(l));
        return c;
    }

    WheelPicture picture;
    QImage shown;
};

struct Change {
    const char* name;
    std::function<void(WheelPicture&)> apply;
    std::set<L> drawn;  // drawn again
    std::set<L> kept;   // not drawn again
    bool same = false;  // the picture stays as it was
};

const std::set<L> kAll = {L::Ring, L::Header, L::InnerPointers, L::Aspects, L::InnerHouses, L::InnerGlyphs};
const std::set<L> kOuter = {L::OuterPointers, L::OuterHouses, L::OuterGlyphs};

std::set<L> Union(std::set<L> a, const std::set<L>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Runs the changes in order on the shown picture of a slot.
void RunChanges(QImage& shown, WheelPicture& picture, int slot, const std::vector<Change>& changes,
                const std::function<std::array<int, kWheelLayers>()>& counts, const std::function<QImage()>& fresh) {
    CurrentChartSlot = static_cast<Byte>(slot);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const QImage before = shown.copy();
        const auto was = counts();
        c.apply(picture);
        DrawChartWheel();
        const auto now = counts();
        for (L l : c.drawn) EXPECT_EQ(now[int(l)], was[int(l)] + 1) << "layer " << int(l) << " drawn again";
        for (L l : c.kept) EXPECT_EQ(now[int(l)], was[int(l)]) << "layer " << int(l) << " kept";
        const QImage cached = shown.copy();
        EXPECT_EQ(FirstDifference(cached, fresh()), "");
        if (c.same) EXPECT_EQ(FirstDifference(cached, before), "");
        else EXPECT_NE(FirstDifference(cached, before), "");
        EXPECT_EQ(kresli::LayerCache::InkOutsideTiles(), 0);
    }
}

TEST_F(WheelLayers, EqualTheFreshDrawingAndRedrawOnlyWhatChanged) {
    for (int slot : {2, 4}) {
        SCOPED_TRACE(slot);
        const bool bi = slot == 4;
        const std::set<L> all = bi ? Union(kAll, kOuter) : kAll;
        const std::set<L> glyphs = bi ? std::set<L>{L::InnerGlyphs, L::OuterGlyphs} : std::set<L>{L::InnerGlyphs};
        const std::set<L> houses = bi ? std::set<L>{L::InnerHouses, L::OuterHouses} : std::set<L>{L::InnerHouses};
        auto except = [&](std::set<L> from, const std::set<L>& drop) {
            for (L l : drop) from.erase(l);
            return from;
        };
        auto set = [](const char* key, const char* value) {
            return [=](WheelPicture&) { WriteSetting(key, value); };
        };
        // The lower layers are drawn onto one picture in order: a change
        // there draws the lower layers above it again too.
        const std::set<L> fromRing = {L::Ring, L::Header, L::InnerPointers, L::Aspects};
        const std::set<L> fromHeader = {L::Header, L::InnerPointers, L::Aspects};
        const std::set<L> upper = Union(houses, glyphs);
        std::vector<Change> changes = {
            {"first drawing", [](WheelPicture&) {}, all, {}},
            {"nothing changed", [](WheelPicture&) {}, {}, Union(all, {L::Hover}), true},
            {"hovered glyph", [](WheelPicture&) { HoverObject = 3; }, {L::Hover}, all},
            {"hovered cusp", [](WheelPicture&) { HoverObject = kCuspBase + 4; }, {L::Hover}, all},
            {"nothing hovered", [](WheelPicture&) { HoverObject = 0; }, {}, Union(all, {L::Hover})},
            {"sign cell colour", set("ColorP0_1", "#FF00CED1"), fromRing, upper},
            {"square colour", set("ColorC1_2", "Orange"), {L::Aspects}, except(all, {L::Aspects})},
            {"Sun colour", set("ColorC2_0", "#FF8B0000"), glyphs, except(all, glyphs)},
            {"cusp disc colour", set("ColorP0_6", "Teal"), houses, except(all, houses)},
            {"pointer colour", set("ColorC0_10", "Red"), fromHeader, Union({L::Ring}, upper)},
            {"decans", set("KreslitDekany", "1"), fromRing, upper},
            {"Mars colour with the decans", set("ColorC2_4", "Navy"), Union(fromRing, glyphs), houses},
            // English names the month of the header's date: the header's new
            // width gives the wheel another size.
            {"language with another date form", [](WheelPicture&) { LanguageIndex = 0; }, all, {}},
            // Slovak writes the header as Czech does here: nothing is drawn again.
            {"language with the same texts", [](WheelPicture&) { LanguageIndex = 1; }, {}, all, true},
            {"glyph size", set("ZoomObjektu", "13"), {L::InnerPointers, L::Aspects, L::InnerGlyphs}, {}},
            {"one body moved", [slot](WheelPicture&) { PutBody(5, 5, slot, 200); },
             Union(fromHeader, {bi ? L::OuterGlyphs : L::InnerGlyphs}),
             bi ? std::set<L>{L::Ring, L::InnerHouses, L::OuterHouses, L::InnerGlyphs} : std::set<L>{L::Ring, L::InnerHouses}},
            {"picture size",
             [](WheelPicture& p) {
                 p.width = 600;
                 SetWheelTargetSize(p);
             },
             all, {}},
            {"picture scale",
             [](WheelPicture& p) {
                 p.scale = 2;
                 SetWheelTargetSize(p);
             },
             all, {}},
            {"hovered glyph again", [](WheelPicture&) { HoverObject = 5; }, {L::Hover}, all},
        };
        if (bi) {
            changes.insert(changes.begin() + 4,
                           {"hovered outer glyph", [](WheelPicture&) { HoverObject = kHoverOuter + 6; }, {L::Hover}, all});
            changes.insert(changes.begin() + 5, {"hovered outer cusp",
                                                 [](WheelPicture&) { HoverObject = kHoverOuter + kCuspBase + 9; },
                                                 {L::Hover}, all});
        }
        RunChanges(shown, picture, slot, changes, [this] { return Counts(); }, [this] { return Fresh(); });

        // Back to the first state for the other slot.
        SetUp();
    }
}

TEST_F(WheelLayers, FirstAndLaterDrawingsEqualAnUncachedDrawing) {
    // As at start: a new target and its first drawing, then changes that
    // draw one stage or layer again into the memory kept from before; at a
    // size of a full screen's panel, at scale 2 and at a small size.
    struct Size {
        double width, height, scale;
    };
    auto set = [](const char* key, const char* value) { return [=] { WriteSetting(key, value); }; };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"first drawing", [] {}},
        {"hovered glyph", [] { HoverObject = 3; }},
        {"square colour", set("ColorC1_2", "Orange")},
        {"Sun colour", set("ColorC2_0", "#FF8B0000")},
        {"nothing hovered", [] { HoverObject = 0; }},
        {"sign cell colour", set("ColorP0_1", "#FF00CED1")},
        {"pointer colour", set("ColorC0_10", "Red")},
        {"one body moved", [] { PutBody(5, 5, CurrentChartSlot, 200); }},
        {"hovered cusp", [] { HoverObject = kCuspBase + 4; }},
        {"hovered glyph again", [] { HoverObject = 5; }},
    };
    for (Size size : {Size{1136, 920, 1}, Size{700, 560, 2}, Size{500, 480, 1}}) {
        for (int slot : {2, 4}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + " slot " +
                         std::to_string(slot));
            SetUp();
            CurrentChartSlot = static_cast<Byte>(slot);
            picture.width = size.width;
            picture.height = size.height;
            picture.scale = size.scale;
            shown = QImage();
            SetWheelTarget(&shown, picture);
            for (const auto& [name, apply] : changes) {
                SCOPED_TRACE(name);
                apply();
                DrawChartWheel();
                const QImage uncached = Uncached(picture);
                ASSERT_EQ(uncached.size(), QSize(int(size.width * size.scale), int(size.height * size.scale)));
                EXPECT_EQ(FirstDifference(shown, uncached), "");
                EXPECT_EQ(FirstDifference(Fresh(), uncached), "");
            }
            EXPECT_EQ(kresli::LayerCache::InkOutsideTiles(), 0);
        }
    }
}

TEST_F(WheelLayers, AStaleLayerIsNeverShown) {
    // Changes made without a redraw between them are all seen by the next.
    CurrentChartSlot = 4;
    DrawChartWheel();
    const QImage first = shown.copy();
    WriteSetting("ColorC0_0", "Blue");
    PutBody(2, 2, 2, 300);
    ChartSlots[4].Jmeno = "Jiný";
    HoverObject = 7;
    DrawChartWheelHover();
    EXPECT_NE(FirstDifference(shown.copy(), first), "");
    EXPECT_EQ(FirstDifference(shown.copy(), Fresh()), "");
    // The way back gives the first picture again.
    WriteSetting("ColorC0_0", "black");
    PutBody(2, 2, 2, 38);
    ChartSlots[4].Jmeno = "Tranzit";
    HoverObject = 0;
    DrawChartWheel();
    EXPECT_EQ(FirstDifference(shown.copy(), first), "");
}

TEST_F(WheelLayers, SmallPictureShowsItsNoticeAndTheWheelComesBack) {
    CurrentChartSlot = 2;
    DrawChartWheel();
    const QImage wheel = shown.copy();
    picture.panelWidth = 250;
    picture.panelHeight = 614;
    SetWheelTargetSize(picture);
    DrawChartWheel();
    EXPECT_EQ(FirstDifference(shown.copy(), Fresh()), "");
    EXPECT_NE(FirstDifference(shown.copy(), wheel), "");
    picture.panelWidth = picture.panelHeight = -1;
    SetWheelTargetSize(picture);
    DrawChartWheel();
    EXPECT_EQ(FirstDifference(shown.copy(), wheel), "");
}

}  // namespace
