// A slippy map of our own: Web Mercator at zoom 1..19 from 256-pixel XYZ tiles
// of an address template (TileStore), over a plain background with a 10°
// graticule that shows wherever no tile is (no template, no answer, not an
// image), with the source's attribution in the lower right corner.
//
// Markers: marker 0 is the map's marker (purple, tooltip "Marker0",
// draggable, not clickable); addMarker makes a new marker with the defaults
// (red, clickable, not draggable). A press and drag pans the map (or moves a
// draggable marker grabbed by it); the wheel zooms around the mouse; a double
// click does not zoom. A click is reported only when no second click follows
// within the double-click interval; a drag is no click.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWidget>

struct TileKey;

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // The tile address template ("{z}", "{x}", "{y}"); an unaccepted or empty
    // template shows the background only and sends nothing.
    void setTileUrlTemplate(const QString& tmpl);
    QString tileUrlTemplate() const { return source_; }
    // The credit of the tiles, drawn in the lower right corner.
    void setAttribution(const QString& text);
    QString attribution() const { return attribution_; }

    // Zoom 1..19 (others are brought into that range).
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // The position at the middle of the map (MapPanTo).
    void panTo(double latitude, double longitude);
    double centerLatitude() const { return centerLat_; }
    double centerLongitude() const { return centerLon_; }
    // Position of a point of the widget, and the point of a position.
    void positionAt(const QPointF& point, double& latitude, double& longitude) const;
    QPointF pointOf(double latitude, double longitude) const;

    // --- markers -------------------------------------------------------------------
    struct Marker {
        double latitude = 0, longitude = 0;
        bool draggable = false, clickable = true;
        bool purple = false;  // the icon of marker 0; else the default red pin
        QString title;        // tooltip
    };
    int markerCount() const { return int(markers_.size()); }
    const Marker& marker(int i) const { return markers_[i]; }
    // Marker 0 is made with its own style when there is none.
    void setMarker0(double latitude, double longitude);
    void removeAllMarkers();
    // A marker with the defaults; the first one becomes marker 0.
    void addMarker(double latitude, double longitude);

    // The tiles drawn by the last paint (for the tests and the benchmark).
    int tilesDrawnLastPaint() const { return tilesDrawn_; }

signals:
    void markerDragEnd(double latitude, double longitude);
    void mapClick(double latitude, double longitude);
    void mapDblClick(double latitude, double longitude);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool event(QEvent*) override;

private:
    QPointF worldTopLeft() const;
    int markerAt(const QPointF& point) const;
    void askForTiles();
    void onTileReady(const TileKey& key);
    void paintGraticule(class QPainter& p, const QPointF& topLeft);
    void paintMarker(class QPainter& p, const Marker& m);
    void paintAttribution(class QPainter& p);

    QString source_;
    bool sourceAccepted_ = false;
    QString attribution_;
    int zoom_ = 10;
    double centerLat_ = 50.08, centerLon_ = 14.43;
    QList<Marker> markers_;

    // The mouse.
    enum class Press { None, Pan, Marker, ClickableMarker };
    Press press_ = Press::None;
    QPoint pressPos_;
    QPointF pressCenterWorld_;
    QPointF grabOffset_;  // marker point minus press point
    bool moved_ = false;
    bool swallowRelease_ = false;  // the release of a double click
    QTimer clickTimer_;
    QPointF clickPos_;
    double wheelAngle_ = 0;
    int tilesDrawn_ = 0;
};
