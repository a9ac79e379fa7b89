// The rules of the lunar activity editor.
#include "texts/lunar/edit_rules.h"

#include <algorithm>

#include "db/Text.h"

ActivityFault CheckActivity(const ActivityDraft& d) {
    // Index 0 of each array is unused, so the scan starts at index 1 and is true when any later
    // box is ticked.
    const auto any = [](auto& a) { return std::any_of(a.begin() + 1, a.end(), [](bool b) { return b; }); };
    // A text that is empty or holds only spaces, tabs and line breaks counts as no text.
    if (d.text.find_first_not_of(" \t\r\n") == std::string::npos) return ActivityFault::NoText;
    // The checks run in the order text, phase, month, and only the first failure is reported;
    // signs are never checked.
    if (!any(d.phases)) return ActivityFault::NoPhase;
    if (!any(d.months)) return ActivityFault::NoMonth;
    return ActivityFault::None;
}

int ActivityFaultPhrase(ActivityFault fault) {
    switch (fault) {
    case ActivityFault::NoText: return 1324;
    case ActivityFault::NoPhase: return 1325;
    case ActivityFault::NoMonth: return 1326;
    default: return 0;
    }
}

// Only boxes 3 and 7 bring neighbours; 7 gives {6, 0}, wrapping round to the first box.
std::vector<int> NeighbourPhaseBoxes(int index) {
    if (index == 3) return {2, 4};
    if (index == 7) return {6, 0};
    return {};
}

std::vector<int> ElementSigns(int element) {
    if (element < 0 || element > 3) return {};
    // Each element's signs are four apart; element 2 gives 3, 7 and 11.
    return {element + 1, element + 5, element + 9};
}

bool ActivityMatches(const std::string& description, const std::string& search) {
    return db::ContainsFolded(description, search);
}
