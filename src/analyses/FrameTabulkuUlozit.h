// The table export frame is the shell's, shared with the windows of the text
// systems (shell/FrameTabulkuUlozit.h).
#pragma once

#include "shell/FrameTabulkuUlozit.h"
