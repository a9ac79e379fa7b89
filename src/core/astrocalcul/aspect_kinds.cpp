// Aspect kinds: the fixed angles and abbreviations of the 20 aspects, the show
// flags of aspects and objects, and the names of the chosen objects.
#include "core/astrocalcul/aspect_kinds.h"

#include <string>

#include "core/Settings.h"

void InitAspectList() {
    static const struct { Byte angle; const char* abbr; } kinds[kAspectKinds + 1] = {
        {0, ""},     {0, "K"},    {60, "S"},    {90, "Q"},   {120, "T"},  {180, "O"},
        {72, "KV"},  {144, "2KV"}, {45, "SQ"},  {135, "SSQ"}, {40, "NO"}, {80, "2NO"},
        {160, "4NO"}, {30, "PS"}, {150, "KVK"}, {36, "DC"},  {108, "3DC"}, {51, "SE"},
        {102, "2SE"}, {154, "3SE"}, {32, "UP"}};
    for (int n = 1; n <= kAspectKinds; ++n) {
        AspectList[n].Uhel = kinds[n].angle;
        AspectList[n].Zkratka = kinds[n].abbr;
    }
}

std::function<void(const bool shown[kAspectKinds + 1])> ShowAspectFlagsHook;

void LoadAspectShowFlags() {
    for (int s = 0; s < kChartSlots; ++s)
        for (int n = 1; n <= kAspectKinds; ++n)
            AspectShown[s][n] = ReadBoolSetting(keys::UkazAspekt(s, n));
}

void LoadObjectShowFlags() {
    for (int s = 0; s < kChartSlots; ++s)
        for (int n = 1; n <= kBodySlots; ++n)
            ObjectShown[s][n] = ReadBoolSetting(keys::UkazObjekt(s, n));
}

void LoadBodySlotCodes() {
    int code[kBodySlots + 1] = {};
    bool seen[kStarBase + kStars + 1] = {};
    for (int n = 1; n <= kBodySlots; ++n) {
        const int c = ReadIntSetting(keys::Objekt(n));
        // A code of no chart object, or one listed before, leaves the slot empty.
        const ObjectKind k = ObjectKindOf(c);
        const bool object = k == ObjectKind::Body || k == ObjectKind::Point ||
                            ((k == ObjectKind::Asteroid || k == ObjectKind::Part || k == ObjectKind::Star) &&
                             ObjectIndexOf(c) != 0);
        if (!object || c > kStarBase + kStars || seen[c]) continue;
        seen[c] = true;
        code[n] = c;
    }
    // The Sun to Saturn are always listed once: a missing one takes its own slot
    // when it is empty, else the first empty slot, else its own slot or the first
    // one not holding another of them.
    auto oneOfSeven = [&](int n) { return code[n] >= 1 && code[n] <= 7; };
    for (int c = 1; c <= 7; ++c) {
        if (seen[c]) continue;
        int slot = code[c] == 0 ? c : 0;
        for (int n = 1; n <= kBodySlots && slot == 0; ++n)
            if (code[n] == 0) slot = n;
        if (slot == 0 && !oneOfSeven(c)) slot = c;
        for (int n = 1; n <= kBodySlots && slot == 0; ++n)
            if (!oneOfSeven(n)) slot = n;
        code[slot] = c;
        seen[c] = true;
    }
    for (int n = 1; n <= kBodySlots; ++n) BodySlots[n].Cislo = code[n];
}

void ShowAspectFlags() {
    if (!ShowAspectFlagsHook || CurrentChartSlot >= kUserSlots) return;
    ShowAspectFlagsHook(AspectShown[CurrentChartSlot]);
}

void FillBodySlotNames() {
    for (int i = 1; i <= kBodySlots; ++i) {
        const int c = BodySlots[i].Cislo;
        const int x = ObjectIndexOf(c);
        std::string name;
        switch (x == 0 ? ObjectKind::None : ObjectKindOf(c)) {
        case ObjectKind::Body:
        case ObjectKind::Point: name = ObjectNames[x]; break;
        case ObjectKind::Asteroid: name = AsteroidNames[x]; break;
        case ObjectKind::Part: name = PartNames[x]; break;
        case ObjectKind::Star: name = FixedStars[x].Nazev; break;
        default: break;
        }
        BodySlots[i].Nazev = name;
    }
}
