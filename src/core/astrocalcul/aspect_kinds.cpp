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
