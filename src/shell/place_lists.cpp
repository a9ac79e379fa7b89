// The registered place lists and their switches.
#include "shell/PlaceLists.h"

#include <map>

namespace {
std::map<int, PlaceListSwitch>& Lists() {
    static std::map<int, PlaceListSwitch> lists;
    return lists;
}
int g_next = 1;
}  // namespace

int AddPlaceList(PlaceListSwitch sw) {
    const int id = g_next++;
    Lists()[id] = std::move(sw);
    return id;
}

void RemovePlaceList(int id) { Lists().erase(id); }

void SetPlaceListsActive(bool active) {
    const auto lists = Lists();  // a switch may register or remove lists
    for (const auto& [id, sw] : lists)
        if (sw) sw(active);
}
