// Keeps the program's save dialog and its hand-over to the system as a test
// found them, whatever the test puts in their place.
#pragma once

#include "ui/Files.h"

namespace testsupport {

struct KeepFileSeams {
    decltype(ChooseSaveFile) choose = ChooseSaveFile;
    decltype(OpenWithSystem) open = OpenWithSystem;
    decltype(OpenUrlWithSystem) openUrl = OpenUrlWithSystem;
    ~KeepFileSeams() {
        ChooseSaveFile = choose;
        OpenWithSystem = open;
        OpenUrlWithSystem = openUrl;
    }
};

}  // namespace testsupport
