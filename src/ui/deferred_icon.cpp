#include "ui/DeferredIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

// The made icon, shared by the copies of the engine.
struct Made {
    std::function<QIcon()> make;
    QIcon icon;
    const QIcon& Get() {
        if (make) {
            icon = make();
            make = nullptr;
        }
        return icon;
    }
};

// Draws and measures as the pixmap engine of the made icon does, through the
// made icon at its own scale.
class DeferredEngine : public QIconEngine {
public:
    explicit DeferredEngine(std::shared_ptr<Made> made) : made_(std::move(made)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made_->Get().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made_->Get().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (!(scale > 1.0)) return pixmap(size, mode, state);
        return made_->Get().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made_->Get().availableSizes(mode, state);
    }
    QString iconName() override { return made_->Get().name(); }
    // Not null before it is made (the made icon is not); asking makes nothing.
    bool isNull() override { return made_->make ? false : made_->icon.isNull(); }
    QIconEngine* clone() const override { return new DeferredEngine(made_); }

private:
    std::shared_ptr<Made> made_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    auto made = std::make_shared<Made>();
    made->make = std::move(make);
    return QIcon(new DeferredEngine(std::move(made)));
}

QIcon DeferredStandardIcon(const QWidget* widget, QStyle::StandardPixmap which) {
    const QPointer<QStyle> style = widget->style();
    return DeferredIcon([style, which] { return (style ? style.data() : QApplication::style())->standardIcon(which); });
}
