// The quiet end of an event handler: a hook or handler throws it to refuse
// an action; the handler guard of the window layer catches it and shows nothing.
#pragma once

struct SilentAbort {};
