// The yardstick of the start-up benchmark: the least a Qt Widgets program does to
// put a window on the screen. Like the program under ORBELUN_EXIT_WHEN_SHOWN it
// writes "shown" once its window is first exposed and painted, then ends.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

class FirstExposureWatch : public QObject {
public:
    explicit FirstExposureWatch(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Expose && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, window_, [w = window_] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                w->close();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Orbelun"));
    window.resize(1200, 800);
    FirstExposureWatch watch(&window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
