// Web Mercator of the tile maps.
#include "ui/map/Projection.h"

#include <algorithm>
#include <cmath>

#include "core/WholeNumber.h"

namespace mapgeo {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Kept for later as the world's width and height in pixels: kTileSize times 2^zoom, with the zoom
// clamped first.
double WorldSize(int zoom) { return kTileSize * std::ldexp(1.0, ClampZoom(zoom)); }

int ClampZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

QPointF ToWorld(double latitude, double longitude, int zoom) {
    const double size = WorldSize(zoom);
    const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    // Longitude is not wrapped here, so 190° lands past the right edge, which pointOf relies on.
    const double x = (longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::asinh(std::tan(lat)) / kPi) / 2.0 * size;
    return {x, y};
}

void FromWorld(const QPointF& world, int zoom, double& latitude, double& longitude) {
    const double size = WorldSize(zoom);
    // x wraps into 0..size, e.g. -10 at size 256 gives 246, longitude 165.9375; y is clamped, so
    // points above or below the map give the edge latitude.
    double x = std::fmod(world.x(), size);
    if (x < 0) x += size;
    const double y = std::clamp(world.y(), 0.0, size);
    longitude = x / size * 360.0 - 180.0;
    latitude = std::atan(std::sinh(kPi * (1.0 - 2.0 * y / size))) * 180.0 / kPi;
}

int WrapColumn(int x, int zoom) {
    const int n = 1 << ClampZoom(zoom);
    // C++ % keeps the sign of x, hence the correction: at zoom 2, column -1 gives 3 and 5 gives 1.
    const int r = x % n;
    return r < 0 ? r + n : r;
}

QPoint TileOf(double latitude, double longitude, int zoom) {
    const QPointF p = ToWorld(latitude, longitude, zoom);
    const int n = 1 << ClampZoom(zoom);
    const int x = WrapColumn(FloorOr<int>(p.x() / kTileSize, 0), zoom);
    const int y = std::clamp(FloorOr<int>(p.y() / kTileSize, 0), 0, n - 1);
    return {x, y};
}

}  // namespace mapgeo
