// The map view: painting, the mouse and the tiles it asks for.
#include "ui/map/MapView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/map/Projection.h"
#include "ui/map/ServiceUrl.h"
#include "ui/map/TileStore.h"

namespace {

const QColor kBackground(228, 233, 236);
const QColor kGraticule(190, 199, 206);
const QColor kGraticuleMain(160, 171, 180);
const QColor kPurple(128, 0, 128);
const QColor kRed(220, 40, 40);

// The pin: its tip at the position, the head above it.
constexpr double kPinHeight = 30, kPinRadius = 9;

}  // namespace

// Mouse tracking stays off, so move events arrive only while a button is held; the opaque-paint
// attribute is set because paintEvent fills the whole rectangle before drawing anything else.
MapView::MapView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(120, 120);
    clickTimer_.setSingleShot(true);
    // A single click is reported only when this single-shot timer runs out, so a double click,
    // which stops it, yields no mapClick; the position is the clickPos_ stored at release.
    connect(&clickTimer_, &QTimer::timeout, this, [this] {
        double lat = 0, lon = 0;
        positionAt(clickPos_, lat, lon);
        emit mapClick(lat, lon);
    });
    // Every view hears each tile the shared store finishes or gives up on; onTileReady filters
    // them.
    connect(&TileStore::instance(), &TileStore::tileReady, this, &MapView::onTileReady);
}

// Withdrawing this view's wanted list lets the store abort requests that no other client still
// wants.
MapView::~MapView() { TileStore::instance().forget(this); }

void MapView::setTileUrlTemplate(const QString& tmpl) {
    source_ = tmpl.trimmed();
    // The acceptance check is made once here; while it fails, askForTiles asks for nothing and
    // paintEvent draws only the graticule and markers.
    sourceAccepted_ = IsAcceptedTileTemplate(source_);
    askForTiles();
    update();
}

void MapView::setAttribution(const QString& text) {
    attribution_ = text;
    update();
}

void MapView::setZoom(int zoom) {
    // The zoom is clamped first, so a request beyond the limits that lands on the current zoom
    // changes nothing and asks for no tiles.
    const int z = mapgeo::ClampZoom(zoom);
    if (z == zoom_) return;
    zoom_ = z;
    askForTiles();
    update();
}

void MapView::panTo(double latitude, double longitude) {
    // Stored coordinates out of range (1e20, NaN) centre the map on 0 / 0 instead
    // of reaching the tile numbers.
    centerLat_ = std::isfinite(latitude) ? std::clamp(latitude, -mapgeo::kMaxLatitude, mapgeo::kMaxLatitude) : 0.0;
    // std::remainder brings the longitude into -180..180, e.g. 190 becomes -170 and -190 becomes
    // 170.
    centerLon_ = std::isfinite(longitude) ? std::remainder(longitude, 360.0) : 0.0;
    askForTiles();
    update();
}

QPointF MapView::worldTopLeft() const {
    // The world pixel under the view's top-left corner; its x is negative when the view reaches
    // west of -180.
    return mapgeo::ToWorld(centerLat_, centerLon_, zoom_) - QPointF(width() / 2.0, height() / 2.0);
}

void MapView::positionAt(const QPointF& point, double& latitude, double& longitude) const {
    // FromWorld wraps x, so a point beyond the antimeridian still yields a longitude within
    // -180..180.
    mapgeo::FromWorld(worldTopLeft() + point, zoom_, latitude, longitude);
}

QPointF MapView::pointOf(double latitude, double longitude) const {
    QPointF p = mapgeo::ToWorld(latitude, longitude, zoom_) - worldTopLeft();
    // The copy of the world nearest the middle of the view.
    const double size = mapgeo::WorldSize(zoom_);
    // The loops shift p by whole world widths until it lies within half a world of the middle
    // column, e.g. size 256, width 800 (mid 400), p.x -100: +256 gives 156, +256 gives 412, which
    // is 12 from the middle.
    const double mid = width() / 2.0;
    while (p.x() - mid > size / 2) p.rx() -= size;
    while (mid - p.x() > size / 2) p.rx() += size;
    return p;
}

// ---- markers --------------------------------------------------------------------

void MapView::setMarker0(double latitude, double longitude) {
    // Marker 0 is created on first use with the settings that make it the one draggable pin; later
    // calls only move it. If addMarker ran first, that marker is taken as marker 0 with its own
    // settings.
    if (markers_.isEmpty()) {
        Marker m;
        m.draggable = true;
        m.clickable = false;
        m.purple = true;
        m.title = QStringLiteral("Marker0");
        markers_.append(m);
    }
    markers_[0].latitude = latitude;
    markers_[0].longitude = longitude;
    update();
}

void MapView::removeAllMarkers() {
    markers_.clear();
    update();
}

void MapView::addMarker(double latitude, double longitude) {
    Marker m;
    m.latitude = latitude;
    m.longitude = longitude;
    markers_.append(m);
    update();
}

int MapView::markerAt(const QPointF& point) const {
    // Searched from the last marker down, the reverse of the paint order, so the pin drawn on top
    // wins where pins overlap.
    for (int i = int(markers_.size()) - 1; i >= 0; --i) {
        const QPointF tip = pointOf(markers_[i].latitude, markers_[i].longitude);
        // The hit box is the pin's bounding rectangle from the tip up kPinHeight and kPinRadius to
        // each side, widened by one pixel all round, so the empty corners beside the point also
        // hit.
        const QRectF head(tip.x() - kPinRadius - 1, tip.y() - kPinHeight - 1, 2 * kPinRadius + 2, kPinHeight + 2);
        if (head.contains(point)) return i;
    }
    return -1;
}

// ---- tiles ----------------------------------------------------------------------

void MapView::askForTiles() {
    // An empty list, sent when the template is refused or the view is hidden or of zero size,
    // withdraws all of this view's requests from the store.
    QList<TileKey> keys;
    if (sourceAccepted_ && isVisible() && width() > 0 && height() > 0) {
        const QPointF tl = worldTopLeft();
        const int n = 1 << zoom_;
        // Columns are not clamped: x0 can be negative and x1 past the last column where the view
        // shows the world's edge; WrapColumn maps them back. Rows are clamped because the map does
        // not repeat north and south.
        const int x0 = int(std::floor(tl.x() / mapgeo::kTileSize));
        const int x1 = int(std::floor((tl.x() + width() - 1) / mapgeo::kTileSize));
        const int y0 = std::max(0, int(std::floor(tl.y() / mapgeo::kTileSize)));
        const int y1 = std::min(n - 1, int(std::floor((tl.y() + height() - 1) / mapgeo::kTileSize)));
        const QPointF mid = tl + QPointF(width() / 2.0, height() / 2.0);
        struct Item { double d; TileKey k; };
        QList<Item> items;
        QSet<TileKey> seen;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                TileKey k{source_, zoom_, mapgeo::WrapColumn(x, zoom_), y};
                // At low zoom the view can span the world more than once, so one wrapped tile
                // turns up twice; only the copy met first is kept.
                if (seen.contains(k)) continue;
                seen.insert(k);
                // The distance uses unwrapped world pixels, so the tile holding the view's middle
                // gets the smallest d and goes to the store first.
                const double dx = (x + 0.5) * mapgeo::kTileSize - mid.x();
                const double dy = (y + 0.5) * mapgeo::kTileSize - mid.y();
                items.append({dx * dx + dy * dy, k});
            }
        // stable_sort keeps row order among tiles at equal distance, so the same view always sends
        // the same order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.d < b.d; });
        for (const Item& i : items) keys.append(i.k);
    }
    TileStore::instance().setWanted(this, keys);
}

void MapView::onTileReady(const TileKey& key) {
    // tileReady also fires for failed tiles; the repaint then just finds no image.
    if (key.source == source_ && key.z == zoom_ && isVisible()) update();
}

// ---- painting -------------------------------------------------------------------

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The graticule goes under the tiles, so it shows only where a tile is still missing.
    p.fillRect(rect(), kBackground);
    const QPointF tl = worldTopLeft();
    paintGraticule(p, tl);

    tilesDrawn_ = 0;
    if (sourceAccepted_) {
        const TileStore& store = TileStore::instance();
        const int n = 1 << zoom_;
        const int x0 = int(std::floor(tl.x() / mapgeo::kTileSize));
        const int x1 = int(std::floor((tl.x() + width() - 1) / mapgeo::kTileSize));
        const int y0 = std::max(0, int(std::floor(tl.y() / mapgeo::kTileSize)));
        const int y1 = std::min(n - 1, int(std::floor((tl.y() + height() - 1) / mapgeo::kTileSize)));
        // The same ranges as askForTiles, so each tile drawn is one the store was asked for; one
        // not yet in memory is skipped until a later tileReady repaints.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const QImage img = store.tile(TileKey{source_, zoom_, mapgeo::WrapColumn(x, zoom_), y});
                if (img.isNull()) continue;
                const QPointF at(x * double(mapgeo::kTileSize) - tl.x(), y * double(mapgeo::kTileSize) - tl.y());
                // Whole-pixel offsets make neighbouring tiles meet exactly, with no seam between
                // them.
                p.drawImage(QPoint(int(std::round(at.x())), int(std::round(at.y()))), img);
                ++tilesDrawn_;
            }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Marker& m : markers_) paintMarker(p, m);
    paintAttribution(p);
}

void MapView::paintGraticule(QPainter& p, const QPointF& tl) {
    const double size = mapgeo::WorldSize(zoom_);
    // Screen y of the world's top and bottom (±kMaxLatitude); meridians stop there instead of
    // running into the background beyond the map.
    const double top = mapgeo::ToWorld(mapgeo::kMaxLatitude, 0, zoom_).y() - tl.y();
    const double bottom = mapgeo::ToWorld(-mapgeo::kMaxLatitude, 0, zoom_).y() - tl.y();
    for (int lat = -80; lat <= 80; lat += 10) {
        const double y = mapgeo::ToWorld(lat, 0, zoom_).y() - tl.y();
        if (y < -1 || y > height() + 1) continue;
        p.setPen(QPen(lat == 0 ? kGraticuleMain : kGraticule, 1));
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    for (int lon = -180; lon < 180; lon += 10) {
        double x = mapgeo::ToWorld(0, lon, zoom_).x() - tl.x();
        // x - floor(x/size)*size lies in 0..size, e.g. size 512 and x -700 give -700 + 1024 = 324;
        // the loop then draws 324, 836 and on while within the width.
        x -= std::floor(x / size) * size;  // the first copy at or right of the left edge
        for (; x <= width() + 1; x += size) {
            p.setPen(QPen(lon == 0 ? kGraticuleMain : kGraticule, 1));
            p.drawLine(QPointF(x, std::max(0.0, top)), QPointF(x, std::min<double>(height(), bottom)));
        }
    }
}

void MapView::paintMarker(QPainter& p, const Marker& m) {
    const QPointF tip = pointOf(m.latitude, m.longitude);
    // The head's centre sits kPinHeight - kPinRadius above the tip (30 - 9 = 21), so its top is
    // exactly kPinHeight above the position.
    const QPointF head(tip.x(), tip.y() - kPinHeight + kPinRadius);
    QPainterPath pin;
    pin.moveTo(tip);
    // The outline runs up the left side, over the top of the head (the arc from 180° sweeping
    // -180° to 0°), and down the right side back to the tip.
    pin.cubicTo(tip.x() - 3, tip.y() - 8, head.x() - kPinRadius, head.y() + 6, head.x() - kPinRadius, head.y());
    pin.arcTo(QRectF(head.x() - kPinRadius, head.y() - kPinRadius, 2 * kPinRadius, 2 * kPinRadius), 180, -180);
    pin.cubicTo(head.x() + kPinRadius, head.y() + 6, tip.x() + 3, tip.y() - 8, tip.x(), tip.y());
    const QColor fill = m.purple ? kPurple : kRed;
    p.setPen(QPen(fill.darker(150), 1.2));
    p.setBrush(fill);
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(head, 3.2, 3.2);
}

void MapView::paintAttribution(QPainter& p) {
    if (attribution_.isEmpty()) return;
    QFont f = font();
    // Text is 80% of the widget font but never under 7 points, boxed in the bottom-right corner
    // with 4 pixels either side.
    f.setPointSizeF(std::max(7.0, f.pointSizeF() * 0.8));
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance(attribution_) + 8;
    const int h = fm.height() + 2;
    const QRect box(width() - w, height() - h, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRect(box);
    p.setPen(QColor(40, 40, 40));
    p.drawText(box, Qt::AlignCenter, attribution_);
}

// The visible tile range depends on the size, so the wanted list is rebuilt here.
void MapView::resizeEvent(QResizeEvent*) { askForTiles(); }

bool MapView::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(e);
        const int i = markerAt(he->pos());
        // The event is consumed either way; away from a titled marker any tooltip showing is
        // hidden.
        if (i >= 0 && !markers_[i].title.isEmpty())
            QToolTip::showText(he->globalPos(), markers_[i].title, this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        // The base class runs first so isVisible() already holds the new state when askForTiles
        // checks it; a hidden view thus withdraws its tiles.
        const bool r = QWidget::event(e);
        askForTiles();
        return r;
    }
    default:
        return QWidget::event(e);
    }
}

// ---- the mouse ------------------------------------------------------------------

void MapView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressPos_ = e->position().toPoint();
    moved_ = false;
    // The press position and the centre's world point are kept so a pan is measured from the
    // press, not summed move by move.
    pressCenterWorld_ = mapgeo::ToWorld(centerLat_, centerLon_, zoom_);
    const int i = markerAt(e->position());
    // Only marker 0 can be dragged; a press on another marker that is not clickable pans, like a
    // press on empty map.
    if (i == 0 && markers_[0].draggable) {
        press_ = Press::Marker;
        // Tip minus press point, so during the drag the tip keeps its distance from the cursor
        // instead of jumping under it.
        grabOffset_ = pointOf(markers_[0].latitude, markers_[0].longitude) - e->position();
    } else if (i >= 0 && markers_[i].clickable) {
        press_ = Press::ClickableMarker;
    } else {
        press_ = Press::Pan;
    }
}

void MapView::mouseMoveEvent(QMouseEvent* e) {
    if (press_ == Press::None || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint pos = e->position().toPoint();
    // Below the platform's drag distance moved_ stays false and the release still counts as a
    // click.
    if (!moved_ && (pos - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
    if (!moved_) {
        moved_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (press_ == Press::Marker) {
        double lat = 0, lon = 0;
        positionAt(e->position() + grabOffset_, lat, lon);
        markers_[0].latitude = lat;
        markers_[0].longitude = lon;
        update();
        return;
    }
    double lat = 0, lon = 0;
    // Also reached from a press on a clickable marker; e.g. dragging 100 pixels right puts the
    // centre 100 world pixels west of where it was at the press.
    mapgeo::FromWorld(pressCenterWorld_ - QPointF(pos - pressPos_), zoom_, lat, lon);
    panTo(lat, lon);
}

void MapView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const Press was = press_;
    press_ = Press::None;
    setCursor(Qt::OpenHandCursor);
    // The release that ends a double click is dropped, so it starts no new click timer.
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    if (was == Press::None) return;
    // A drag is never a click; only a marker drag reports where it ended.
    if (moved_) {
        if (was == Press::Marker) emit markerDragEnd(markers_[0].latitude, markers_[0].longitude);
        return;
    }
    if (was == Press::ClickableMarker) return;  // a click on the marker, not on the map
    clickPos_ = e->position();
    clickTimer_.start(QApplication::doubleClickInterval());
}

void MapView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Stopping the timer drops the single click pending from the first release.
    clickTimer_.stop();
    press_ = Press::None;
    swallowRelease_ = true;
    double lat = 0, lon = 0;
    positionAt(e->position(), lat, lon);
    emit mapDblClick(lat, lon);
}

void MapView::wheelEvent(QWheelEvent* e) {
    // Deltas add up at 120 per wheel notch; e.g. two touchpad deltas of 60 make one step, and a
    // remainder waits for later events.
    wheelAngle_ += e->angleDelta().y();
    int steps = 0;
    while (wheelAngle_ >= 120) {
        wheelAngle_ -= 120;
        ++steps;
    }
    while (wheelAngle_ <= -120) {
        wheelAngle_ += 120;
        --steps;
    }
    // Accepted even when no step results, so the event does not go to the parent.
    e->accept();
    if (steps == 0) return;
    const int z = mapgeo::ClampZoom(zoom_ + steps);
    if (z == zoom_) return;
    // The position under the mouse stays under it.
    double lat = 0, lon = 0;
    positionAt(e->position(), lat, lon);
    const QPointF world = mapgeo::ToWorld(lat, lon, z);
    // E.g. the cursor at (600, 300) in an 800×600 view is 200 right of the middle, so the centre
    // becomes that position's new-zoom world point less 200 in x.
    const QPointF centerWorld = world - (e->position() - QPointF(width() / 2.0, height() / 2.0));
    // zoom_ is set before panTo so the tiles it asks for are those of the new zoom.
    zoom_ = z;
    double clat = 0, clon = 0;
    mapgeo::FromWorld(centerWorld, z, clat, clon);
    panTo(clat, clon);
}
