// The picture area of the picture of the day: a zoomable view of one picture
// on a dark blue background, fitted whole into the view on request.
#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

class ImageViewer : public QGraphicsView {
public:
    explicit ImageViewer(QWidget* parent = nullptr);

    static inline const QColor kBackground = QColor::fromRgba(0xFF073057);

    void SetPicture(const QImage& picture);
    QImage PictureShown() const { return picture_; }
    // The whole picture in the view, its proportions kept; kept so while the view is resized.
    void BestFit();
    // The zoom factor of the view (1 = one pixel a pixel).
    double Zoom() const;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QGraphicsPixmapItem* item_;
    QImage picture_;
    bool fitting_ = true;
};
