/*
 * One picture is shown through one pixmap item in the view's own scene. SetPicture swaps the image
 * and sizes the scene to it. BestFit turns fitting on, and each resize refits while it stays on.
 * Wheel zoom turns it off until the next BestFit.
 */
#include "texts/nasa/viewer.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>
#include <QWheelEvent>

ImageViewer::ImageViewer(QWidget* parent) : QGraphicsView(parent) {
    setScene(new QGraphicsScene(this));
    item_ = scene()->addPixmap(QPixmap());
    item_->setTransformationMode(Qt::SmoothTransformation);
    setBackgroundBrush(kBackground);
    setFrameShape(QFrame::NoFrame);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::SmoothPixmapTransform);
}

void ImageViewer::SetPicture(const QImage& picture) {
    picture_ = picture;
    item_->setPixmap(QPixmap::fromImage(picture));
    scene()->setSceneRect(item_->boundingRect());
}

void ImageViewer::BestFit() {
    fitting_ = true;
    if (picture_.isNull()) {
        resetTransform();
        return;
    }
    fitInView(item_, Qt::KeepAspectRatio);
}

double ImageViewer::Zoom() const { return transform().m11(); }

void ImageViewer::wheelEvent(QWheelEvent* e) {
    if (picture_.isNull()) return;
    // Only the sign of the wheel delta counts: each event zooms in by 1.25 or out by 0.8.
    const double step = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const double next = Zoom() * step;
    // Between a sixteenth and eight times the picture's own size.
    if (next < 1.0 / 16 || next > 8) return;
    fitting_ = false;
    scale(step, step);
}

void ImageViewer::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    if (fitting_ && !picture_.isNull()) fitInView(item_, Qt::KeepAspectRatio);
}
