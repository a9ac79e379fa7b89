// Event-handler guard.
#include "ui/Handler.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

// When set, every error text a handler throws goes here instead of into a message box.
std::function<void(const std::string&)> HandlerErrorSink;

// Returns true only when `body` returns normally; SilentAbort gives false with no message, and any
// other exception has its text shown or passed to the sink.
bool RunHandler(const std::function<void()>& body, QWidget* parent) {
    try {
        body();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::exception& e) {
        if (HandlerErrorSink)
            HandlerErrorSink(e.what());
        else
            QMessageBox::critical(parent, QStringLiteral("Orbelun"), QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        if (HandlerErrorSink)
            HandlerErrorSink("unknown error");
        else
            QMessageBox::critical(parent, QStringLiteral("Orbelun"), QStringLiteral("Unknown error"));
        return false;
    }
}

// Walks up from `receiver` itself through its parents, and the first widget found parents the
// message; null when none is a widget.
QWidget* NoticeParent(QObject* receiver) {
    for (QObject* o = receiver; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o)) return w;
    return nullptr;
}
