// Aspect kinds: the fixed angles and abbreviations of the 20 aspects.
#include "core/astrocalcul/aspect_kinds.h"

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
