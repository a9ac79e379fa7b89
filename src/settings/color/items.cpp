// The colour items of the colour window: list texts, keys and fill controls.
#include "settings/Color.h"

#include "core/Konstanty.h"
#include "core/Phrases.h"

// Describes each colour item of the colour window by group and index: how many items a group
// holds, its list text, its three setting keys and whether the fill controls are shown. The counts
// from ColorItemCount bound the text and fill checks, so an index outside a group yields empty
// text and no fill controls.
int ColorItemCount(int group) {
    switch (group) {
    case 0: return 11;
    case 1: return kAspectKinds;
    case 2: return 30;
    default: return 0;
    }
}

std::string ColorItemText(int group, int item) {
    // The range check comes before any phrase lookup, so an unknown group (count 0) or a bad index
    // returns empty text.
    if (item < 0 || item >= ColorItemCount(group)) return {};
    const std::string sign = GetPhrase(132) + " - ";
    switch (group) {
    case 0:
        switch (item) {
        case 0: return GetPhrase(364);
        case 1: return sign + GetPhrase(1442);
        case 2: return sign + GetPhrase(1443);
        case 3: return sign + GetPhrase(1444);
        case 4: return sign + GetPhrase(147);
        case 5: return GetPhrase(161);
        case 6: return GetPhrase(1445);
        case 7: return GetPhrase(161) + " - " + GetPhrase(1446) + " " + GetPhrase(517) + " " + GetPhrase(315);
        case 8: return GetPhrase(1448);
        case 9: return GetPhrase(316) + " (R)";
        // Only item 10 reaches this default, since the range check stops higher indexes.
        default: return GetPhrase(1453);
        }
    case 1: {
        // Aspect entries are read from index 1, so item 0 shows entry 1; the angle is cut to whole
        // degrees, so 22.5 would show as "(22°)".
        const AspektySeznam& a = AspectList[item + 1];
        return a.Nazev + " (" + std::to_string(int(a.Uhel)) + "\u00B0)";
    }
    default:
        // Items 0..19 are object codes 1..20.
        if (item < 20) return GetObjectName(item + 1);
        switch (item) {
        case 20: return "Ceres";
        case 21: return "Pallas";
        case 22: return "Juno";
        case 23: return "Vesta";
        case 24: return "Chiron";
        case 25: return GetPhrase(409) + " - " + GetPhrase(157);
        case 26: return GetPhrase(857);
        case 27: return GetPhrase(1447);
        case 28: return GetPhrase(415) + " - " + GetPhrase(157);
        default: return GetPhrase(416);
        }
    }
}

ColorItemKeys ColorItemKeysOf(int group, int item) {
    switch (group) {
    case 0: return {keys::ColorC0(item), keys::ColorP0(item), keys::ColorPoz0(item)};
    case 1: {
        // Aspects have a line colour only; the other two keys are never read.
        const std::string i = std::to_string(item);
        // The line key uses item+1 as the text does, while the two unused keys keep the 0-based
        // item.
        return {keys::AspectLineColor(item + 1), {"ColorP1_" + i, ""}, {"ColorPoz1_" + i, true}};
    }
    default: return {keys::ColorC2(item), keys::ColorP2(item), keys::ColorPoz2(item)};
    }
}

bool ColorItemHasFill(int group, int item) {
    if (item < 0 || item >= ColorItemCount(group)) return false;
    switch (group) {
    // Items 5, 8, 9 and 10 get no fill picker.
    case 0: return item <= 4 || item == 6 || item == 7;
    case 2:
        // Glyphs drawn without a fill: Jupiter, Saturn, Neptune, the four angles,
        // vertex and antivertex, the five named asteroids and part 238.
        switch (item) {
        case 5: case 6: case 8: case 12: case 13: case 14: case 15: case 18: case 19:
        case 20: case 21: case 22: case 23: case 24: case 27: return false;
        default: return true;
        }
    default: return false;
    }
}

// Item 0 of the chart has a fill picker but no no-fill box.
bool ColorItemHasNoFillBox(int group, int item) { return ColorItemHasFill(group, item) && !(group == 0 && item == 0); }
