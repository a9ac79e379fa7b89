// The guard every Qt slot and event override runs its body through: a silent
// abort ends the handler quietly, any other exception shows one clear notice.
// No exception crosses Qt's event loop.
#pragma once

#include <functional>
#include <string>

#include "db/SilentAbort.h"

class QWidget;

// Runs a handler body; returns false when it ended by an abort or an error.
bool RunHandler(const std::function<void()>& body, QWidget* parent = nullptr);

// Where unexpected errors are reported (tests replace it to capture them).
extern std::function<void(const std::string& message)> HandlerErrorSink;
