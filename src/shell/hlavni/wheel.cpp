// The wheel picture Image1: its size, the hover hit tests with the status bar,
// and the right-click that opens an object's detail window.
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/Settings.h"
#include "shell/Captions.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "ui/Handler.h"
#include "ui/Language.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"

// Mouse tracking makes move events arrive with no button held, so the hover tests run on every
// pass of the pointer.
TWheelImage::TWheelImage(TForm1* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("Image1");
    setMouseTracking(true);
    setMinimumSize(300, 300);
}

void TWheelImage::paintEvent(QPaintEvent*) {
    ++paints;
    QPainter p(this);
    // The wheel code draws into image through the target that SetWheelPicture registers, and this
    // widget only copies it to the screen; while the image is null nothing is painted.
    if (!image.isNull()) p.drawImage(QPointF(0, 0), image);
}

void TWheelImage::resizeEvent(QResizeEvent*) {
    // Like the other events here, the resize goes to the form inside RunHandler, so an error in
    // the form's handler is reported over this widget instead of reaching the event loop.
    RunHandler([&] { form_->Image1Resize(); }, this);
}

void TWheelImage::mouseMoveEvent(QMouseEvent* e) {
    RunHandler([&] { form_->Image1MouseMove(e->position().x(), e->position().y()); }, this);
}

void TWheelImage::mouseReleaseEvent(QMouseEvent* e) {
    RunHandler([&] { form_->Image1MouseUp(e->button()); }, this);
}

void TForm1::Image1Resize() {
    // The picture target is reset to the new size before any redraw, and the wheel is drawn only
    // once AppReady is set.
    SetWheelPicture();
    if (AppReady) DrawChartWheel();
}

void TForm1::SetWheelPicture() {
    const double dpr = Image1->devicePixelRatioF();
    WheelPicture pic;
    pic.width = Image1->width();
    pic.height = Image1->height();
    // A pixel ratio that is not positive falls back to 1.
    pic.scale = dpr > 0 ? dpr : 1;
    pic.panelWidth = Panel1->width();
    pic.panelHeight = Panel1->height();
    // The callback asks the widget to repaint and is handed to the wheel code with the image it
    // draws into.
    SetWheelTarget(&Image1->image, pic, [this] { Image1->update(); });
    // The header's dates in the short date form every window uses.
    WheelDateText = ShortDate;
}

void TForm1::ShowStatus() {
    // The lasting message takes the whole bar while nothing is hovered.
    const bool notice = StatusBar.StatusObjekt1.empty() && !StatusNotice.empty();
    // While the notice shows, the six detail labels are hidden, so the notice in StatusObjekt1 has
    // the bar to itself; the next hover shows them again.
    for (QLabel* l : {StatusDelka, StatusDeklinace, StatusSirka, StatusSmer, StatusRychlost, StatusSila})
        l->setVisible(!notice);
    StatusObjekt1->setText(Q(notice ? StatusNotice : StatusBar.StatusObjekt1));
    StatusDelka->setText(Q(StatusBar.StatusDelka));
    StatusDeklinace->setText(Q(StatusBar.StatusDeklinace));
    StatusSirka->setText(Q(StatusBar.StatusSirka));
    StatusSmer->setText(Q(StatusBar.StatusSmer));
    StatusRychlost->setText(Q(StatusBar.StatusRychlost));
    StatusSila->setText(Q(StatusBar.StatusSila));
}

void TForm1::Image1MouseMove(double x, double y) {
    // Each move starts from empty texts and no hovered object, so moving off every target clears
    // the bar and the hover.
    StatusBar = StatusTexts{};
    HoverObject = 0;
    // The inner ring uses the current slot capped at kNatalSlot; there is an outer ring only for
    // the partner and transit slots, and otherwise outer is -1 and its tests are skipped.
    const int inner = std::min<int>(CurrentChartSlot, kNatalSlot);
    const int outer = CurrentChartSlot == kPartnerSlot || CurrentChartSlot == kTransitSlot ? CurrentChartSlot : -1;
    // A cusp is hit inside a square of side CuspLabelSize centred on its point: with a size of 20,
    // the pointer must be within 10 px of it on both axes.
    const double half = CuspLabelSize / 2.0;
    // The cusps of a chart, under the test by which the wheel draws them.
    auto cuspHit = [&](int slot, int base) {
        // Cusps count only when houses are both shown and valid for that slot.
        if (!(ShowHouses[slot] && HousesValid[slot])) return false;
        for (int c = 1; c <= 12; ++c) {
            if (std::fabs(x - CuspPoints[slot][c].x) <= half && std::fabs(y - CuspPoints[slot][c].y) <= half) {
                // The hovered object is the base plus the cusp number, so outer cusps sit
                // kHoverOuter above the inner ones.
                HoverObject = static_cast<Byte>(base + c);
                ShowCuspStatus();
                return true;
            }
        }
        return false;
    };
    auto glyphHit = [&](int slot, int base) {
        for (int b = 1; b <= kBodySlots; ++b) {
            if (!IsObjectInSlot(BodySlots[b].Cislo, slot)) continue;
            const WheelPoint& g = GlyphPositions[slot][b];
            // A glyph's box has its top-left corner at g and a side of GlyphSize.
            if (g.x <= x && x <= g.x + GlyphSize && g.y <= y && y <= g.y + GlyphSize) {
                HoverObject = static_cast<Byte>(base + b);
                // Clearing again lets this hit replace any texts an earlier glyph hit set.
                StatusBar = StatusTexts{};
                StatusBar.StatusObjekt1 = BodySlots[b].Nazev;
                ShowBodyStatus();
                return true;
            }
        }
        return false;
    };
    // Cusps are tested before glyphs, the inner chart first, and glyphs are tested only when no
    // cusp is hit.
    bool cusp = cuspHit(inner, kCuspBase);
    if (!cusp && outer > 0) cusp = cuspHit(outer, kHoverOuter + kCuspBase);
    if (!cusp) {
        // An inner glyph wins over an outer one.
        if (outer > 0) glyphHit(outer, kHoverOuter);
        glyphHit(inner, 0);
    }
    ShowStatus();
    // The hover redraw runs only with the MysAspekt setting on, and only when the hovered object
    // has changed since the last redraw, not on every move.
    if (ReadBoolSetting(keys::MysAspekt) && HoverObject != lastHover_) {
        lastHover_ = HoverObject;
        DrawChartWheelHover();
    }
}

void TForm1::Image1MouseUp(Qt::MouseButton button) {
    // Only a right-button release over a hovered object opens the detail, and only when
    // ShowObjectDetail is set.
    if (button != Qt::RightButton || HoverObject == 0) return;
    if (ShowObjectDetail) ShowObjectDetail();
}
