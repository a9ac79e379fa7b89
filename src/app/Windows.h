// Windows: the windows of the program's parts registered into the main
// window's opener table under their object names. The shell cannot reach the
// window libraries, which build on it; the program entry joins them here.
#pragma once

// Registers every window that exists so far; a window not registered keeps
// its command quiet.
void RegisterProgramWindows();
