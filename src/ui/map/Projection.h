// Web Mercator, the projection of the XYZ tile maps: the world at zoom z is a
// square of 256 * 2^z pixels, x growing east from longitude -180, y growing
// south from latitude +85.0511 (where the square ends).
#pragma once

#include <QPoint>
#include <QPointF>

namespace mapgeo {

constexpr int kTileSize = 256;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 19;
// The latitude at which the square world ends (atan(sinh(pi)) in degrees).
constexpr double kMaxLatitude = 85.05112877980659;

// Width and height of the world in pixels at a zoom.
double WorldSize(int zoom);
// Zoom within kMinZoom..kMaxZoom.
int ClampZoom(int zoom);

// Pixel of a position in the world at a zoom; the latitude is cut to
// ±kMaxLatitude, the longitude taken as it is (180 is the east edge).
QPointF ToWorld(double latitude, double longitude, int zoom);
// Position of a world pixel; x wraps around the world, y is cut to its edges.
void FromWorld(const QPointF& world, int zoom, double& latitude, double& longitude);
// Tile column and row that hold a position (longitude 180 wraps to column 0).
QPoint TileOf(double latitude, double longitude, int zoom);
// Column brought into 0 .. 2^zoom - 1 (the world repeats east and west).
int WrapColumn(int x, int zoom);

}  // namespace mapgeo
