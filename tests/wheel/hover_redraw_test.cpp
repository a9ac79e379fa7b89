// The hover redraw from the kept pictures against a full redraw of the same
// state: pixel for pixel, single wheel and bi-wheel, every kind of hovered item.
#include "support/wheel_fixture.h"

namespace {

class HoverRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWheelState();
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15};
        for (int slot : {2, 4}) {
            int n = 1;
            for (int code : codes) PutBody(n++, code, slot, 17.0 * n + (slot == 4 ? 40 : 0), n % 5 == 0);
            PutEqualHouses(slot, slot == 4 ? 20 : 5);
            for (int a = 1; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    if ((a + b) % 3 == 0) PutAspect(slot, a, b, 1 + (a * b) % 20, 0.5 * (a % 4), 6);
        }
        picture.width = 620;
        picture.height = 600;
        SetWheelTarget(&shown, picture, [this] { ++drawn; });
    }
    void TearDown() override { SetWheelTarget(nullptr, {}); }

    // A full redraw of the present state into a picture of its own.
    QImage Full() const {
        QImage img;
        DrawChartWheel(img, picture);
        return img;
    }
    // The first pixel where two pictures differ, or "" when they are equal.
    static std::string FirstDifference(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return "size";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
        return {};
    }

    WheelPicture picture;
    QImage shown;
    int drawn = 0;
};

TEST_F(HoverRedraw, EqualsTheFullRedrawPixelForPixel) {
    for (int slot : {2, 4}) {
        SCOPED_TRACE(slot);
        CurrentChartSlot = static_cast<Byte>(slot);
        HoverObject = 0;
        DrawChartWheel();
        // Inner body, outer body, inner cusp, outer cusp, nothing, the same body twice.
        std::vector<Byte> hovers = {3, 0, 12, Byte(kCuspBase + 4), 3, 3};
        if (slot == 4) hovers.insert(hovers.begin() + 1, {Byte(kHoverOuter + 5), Byte(kHoverOuter + kCuspBase + 7)});
        for (Byte h : hovers) {
            SCOPED_TRACE(int(h));
            HoverObject = h;
            const int before = drawn;
            DrawChartWheelHover();
            EXPECT_EQ(drawn, before + 1);
            const QImage cached = shown.copy();
            EXPECT_EQ(FirstDifference(cached, Full()), "");
        }
    }
}

TEST_F(HoverRedraw, AnyOtherDrawingInBetweenGivesAFullRedraw) {
    CurrentChartSlot = 2;
    HoverObject = 0;
    DrawChartWheel();
    HoverObject = 3;
    DrawChartWheelHover();
    // The chart changes and another picture is drawn of it: the kept pictures are stale.
    PutBody(3, 3, 2, 200);
    QImage other;
    DrawChartWheel(other, picture);
    HoverObject = 4;
    DrawChartWheelHover();
    EXPECT_EQ(FirstDifference(shown.copy(), Full()), "");
    // A new picture size as well.
    picture.width = 500;
    SetWheelTargetSize(picture);
    HoverObject = 0;
    DrawChartWheelHover();
    EXPECT_EQ(shown.width(), 500);
    EXPECT_EQ(FirstDifference(shown.copy(), Full()), "");
}

}  // namespace
