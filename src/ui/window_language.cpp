// The windows a language switch reaches.
#include "ui/Window.h"

#include <algorithm>
#include <vector>

namespace {

// Every window of the skeleton in the order it was made.
std::vector<windowskeleton::LanguageFollower*>& Followers() {
    static std::vector<windowskeleton::LanguageFollower*> list;
    return list;
}

bool Known(windowskeleton::LanguageFollower* f) {
    const auto& list = Followers();
    return std::find(list.begin(), list.end(), f) != list.end();
}

}  // namespace

namespace windowskeleton {

LanguageFollower::LanguageFollower() { Followers().push_back(this); }

LanguageFollower::~LanguageFollower() {
    auto& list = Followers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace windowskeleton

void RetranslateOpenWindows() {
    // A window may make or end others while it writes its texts: each is asked
    // only while it still exists.
    const std::vector<windowskeleton::LanguageFollower*> now = Followers();
    for (windowskeleton::LanguageFollower* f : now)
        if (Known(f)) f->FollowLanguage();
}
