// The guard every Qt slot and event override runs its body through: a silent
// abort ends the handler quietly, any other exception shows one clear notice.
// No exception crosses Qt's event loop.
//
// A control's signal is connected to its handler with `On`, the one way the
// program connects its controls: a window writes
//     On(Button1, &QPushButton::clicked, &TFrmLC::Button1Click);
// (`Window<W>::On`, through the window's own guard), a frame or panel that is
// not a window writes the same with itself first:
//     On(this, CheckBox1, &QCheckBox::toggled, &TFramePravy::CheckBox1Change);
// The handler takes none of the signal's arguments or as many of the first as
// it names (`void ComboBox1Change(int index)` on `currentIndexChanged`). Where
// the connection needs a word more than the call, a small lambda stands for the
// handler and runs through the same guard:
//     On(Radio1Items, &QButtonGroup::idToggled, [this](int id, bool on) { if (on) RadioChange(id); });
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "db/SilentAbort.h"

// Runs a handler body; returns false when it ended by an abort or an error.
bool RunHandler(const std::function<void()>& body, QWidget* parent = nullptr);

// Where unexpected errors are reported (tests replace it to capture them).
extern std::function<void(const std::string& message)> HandlerErrorSink;

namespace handlerconnect {

// The parameters a handler takes: a member function's, or a lambda's.
template <class F>
struct Params : Params<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct Params<R (C::*)(A...)> {
    using type = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Params<R (C::*)(A...) const> {
    using type = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Params<R (C::*)(A...) noexcept> {
    using type = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Params<R (C::*)(A...) const noexcept> {
    using type = std::tuple<A...>;
};

// A slot with the handler's own parameters (Qt hands it the first of the
// signal's arguments and drops the rest) that runs the call through `guard`.
template <class Guard, class Call, class... A>
auto Slot(Guard guard, Call call, std::tuple<A...>*) {
    return [guard, call](A... a) { guard([&] { call(std::forward<A>(a)...); }); };
}

// Connects `signal` of `sender` to `handler` (a member function of the
// receiver, or a callable) with the receiver as the connection's context.
template <class Receiver, class Sender, class Signal, class Handler, class Guard>
QMetaObject::Connection Connect(Receiver* receiver, Sender* sender, Signal signal, Handler handler, Guard guard) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto call = [receiver, handler](auto&&... a) {
            std::invoke(handler, receiver, std::forward<decltype(a)>(a)...);
        };
        return QObject::connect(sender, signal, receiver,
                                Slot(guard, call, static_cast<typename Params<Handler>::type*>(nullptr)));
    } else {
        return QObject::connect(sender, signal, receiver,
                                Slot(guard, handler, static_cast<typename Params<Handler>::type*>(nullptr)));
    }
}

}  // namespace handlerconnect

// The widget an error notice of a handler of `receiver` stands over: the
// receiver itself, or for a helper object the widget it belongs to.
QWidget* NoticeParent(QObject* receiver);

// Connects `signal` of `sender` to `handler` of `receiver` (a member function,
// or a small lambda), run through RunHandler with NoticeParent(receiver) as the
// parent of an error notice. The connection ends with the receiver.
template <class Receiver, class Sender, class Signal, class Handler>
QMetaObject::Connection On(Receiver* receiver, Sender* sender, Signal signal, Handler handler) {
    return handlerconnect::Connect(receiver, sender, signal, handler, [receiver](const std::function<void()>& body) {
        RunHandler(body, NoticeParent(receiver));
    });
}
