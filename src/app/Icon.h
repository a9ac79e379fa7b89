// The program's icon: an orbit about a wheel, carried as a Qt resource so that
// every window shows it wherever the program is installed.
#pragma once

// Makes the icon the application's window icon (every window without one of its own).
void SetProgramIcon();
