// The rules of the lunar activity editor: the checks of an activity before it
// is saved, the phase classes ticked with waxing and waning, the signs of each
// element, and the literal search. No widgets here.
#pragma once

#include <array>
#include <string>
#include <vector>

// An activity as the editor's controls hold it (index 0 of the arrays unused).
struct ActivityDraft {
    std::string text;
    int direction = 0;           // Sestup: 0 any, 1 rising, 2 falling
    std::array<bool, 9> phases{};   // Faze1..Faze8
    std::array<bool, 13> months{};  // M1..M12
    std::array<bool, 13> signs{};   // Z1..Z12
};

enum class ActivityFault { None, NoText, NoPhase, NoMonth };
// The first failing check (a text, a phase class, a month; no sign is allowed).
ActivityFault CheckActivity(const ActivityDraft& draft);
// Its notice (1324, 1325, 1326; 0 for none).
int ActivityFaultPhrase(ActivityFault fault);

// The phase boxes (0-based, 0 before new moon .. 7 waning) ticked with box
// `index` when it becomes ticked: waxing (3) brings after new moon and before
// full moon (2, 4), waning (7) after full moon and before new moon (6, 0);
// a day near a phase carries only its nearness, not waxing or waning.
std::vector<int> NeighbourPhaseBoxes(int index);

// The signs 1..12 of element 0 fire (1, 5, 9), 1 earth, 2 air, 3 water.
std::vector<int> ElementSigns(int element);

// True when the description holds the searched text anywhere, literally, after
// Unicode case folding ("%" and "_" are ordinary characters).
bool ActivityMatches(const std::string& description, const std::string& search);
