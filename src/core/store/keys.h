// The settings keys of the program, each with the default its readers get when
// the key has no row and, where a control offers only some values, their range.
// Read and write a key only through this table, so that no key has two
// defaults or two ranges; the typed readers and writers at the end take name,
// default and range from it.
//
// "Then" says what a writer of the key must do besides writing it, because
// the value is also held elsewhere or was used for what is on the screen:
//   recompute = compute every filled chart slot again (ComputeChart), which
//               also redraws the wheel;
//   redraw    = DrawChartWheel;
//   texts     = refresh the panels, captions and tables that show positions;
//   nothing   = the value is read afresh where it is next needed.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Konstanty.h"
#include "core/Settings.h"

// The values a key's control offers. A stored number outside them is read as
// the nearest end (Clamp) or as the key's default (Default: also any number
// that is not whole); stored text that is no number always reads as the default.
enum class OutOfRange { Clamp, Default };
struct SettingRange {
    double min;
    double max;
    OutOfRange outside = OutOfRange::Clamp;
};

template <typename T>
struct SettingKey {
    std::string name;
    T def;
    std::optional<SettingRange> range{};
};

using TextKey = SettingKey<const char*>;
using IntKey = SettingKey<int>;
using NumberKey = SettingKey<double>;
using BoolKey = SettingKey<bool>;

namespace keys {

// ---- program and main window ----------------------------------------------

// Language 0 Czech, 1 Slovak, 2 English. Then: set LanguageIndex, ApplyLanguage, texts, redraw.
inline const IntKey jazyk{"jazyk", 0, SettingRange{0, 2}};
// Visual style: 0 (the default) and 4 the built-in look, 1..3 a style file. Then: ApplyVisualStyle.
inline const TextKey vzhled{"vzhled", "0", SettingRange{0, 4, OutOfRange::Default}};
// Widths of the left and right panels. Then: nothing (applied at start and on re-opening).
inline const IntKey PanelLevy{"PanelLevy", 220};
inline const IntKey PanelPravy{"PanelPravy", 220};
// Open a saved chart picture at once. Then: nothing.
inline const BoolKey JPGOpen{"JPGOpen", true};
// Place row ID of the here-and-now chart. Then: refill slot 0 (SetSlotToNow).
inline const IntKey Domov{"Domov", 479};
// Table name of the active interpretation set. Then: reopen the interpretation table.
inline const TextKey Sada{"Sada", "AstroCZ"};
// Number of the last news seen. Then: nothing.
inline const IntKey VerzeNew{"VerzeNew", 1};
// The news check: the host probed first ("host" or "host:port", port 80 by
// default) and the address the news files are fetched from (https, ending in
// "/"); no user interface; empty: no news check. Then: nothing.
inline const TextKey NewsProbeHost{"NewsProbeHost", ""};
inline const TextKey NewsSiteAddress{"NewsSiteAddress", ""};
// Address of the picture-of-the-day service (scheme, host, optional port),
// whose host and port are probed before its window opens. Then: nothing.
inline const TextKey PictureServiceUrl{"PictureServiceUrl", "https://api.nasa.gov"};
// The key of the picture-of-the-day service: asked for when the window is
// first opened without one; never shown, logged or put into a message. Then: nothing.
inline const TextKey NASAApiKey{"NASAApiKey", ""};
// Size and place of the picture-of-the-day window, in pixels. Then: nothing.
inline const IntKey NASAWidth{"NASAWidth", 800};
inline const IntKey NASAHeight{"NASAHeight", 600};
inline const IntKey NASATop{"NASATop", 1};
inline const IntKey NASALeft{"NASALeft", 1};
// Preferred house system 1..16, and the one used at latitude 66 and above.
// Then: nothing (read when a slot is filled).
inline const IntKey PreferDum{"PreferDum", 1, SettingRange{1, 16, OutOfRange::Default}};
// Systems 1 to 4 cannot be computed there.
inline const IntKey PreferDumKruh{"PreferDumKruh", 5, SettingRange{5, 16, OutOfRange::Default}};
// Sidereal zodiac. Then: recompute, texts.
inline const BoolKey Sider{"Sider", false};
// Year of the vernal point of the sidereal zodiac. Then: recompute.
inline const IntKey JarniBod{"JarniBod", 221};
// Degrees as decimal numbers. Then: set DegreesDecimal, texts.
inline const BoolKey StupneDecimal{"StupneDecimal", false};
// Longitudes 0..360 without the sign. Then: texts.
inline const BoolKey EkliptikDelka{"EkliptikDelka", false};
// Arabic parts reversed at night. Then: recompute.
inline const BoolKey DenNoc{"DenNoc", false};
// Declination orb in degrees (the latitude orb is half of it). Then: recompute.
inline const IntKey DeklOrbis{"DeklOrbis", 1, SettingRange{0, 5}};
// Orbs of partner and transit charts, percent of the orb table.
// Then: recompute (GetOrb follows the write by itself).
inline const NumberKey orbis_partner{"orbis_partner", 50, SettingRange{0, 100}};
inline const NumberKey orbis_tranzit{"orbis_tranzit", 50, SettingRange{0, 100}};
// Older key of the chart background, moved to "ColorP0_0" at start, and an older
// key deleted at start.
inline const TextKey BarvaHoroskopu{"BarvaHoroskopu", "White"};
inline const TextKey BarvaPlanet{"BarvaPlanet", ""};

// Object code of the ruler of sign 1..12, by default the classic ruler.
// Then: LoadSignRulers, recompute.
inline IntKey Vladce(int sign) {
    return {"Vladce" + std::to_string(sign), sign >= 1 && sign <= 12 ? ClassicRulers[sign] : 1};
}
// Object code of body slot 1..30; the first twenty hold codes 1..20.
// Then: reload BodySlots, CountBodies, FillBodySlotNames, recompute.
inline IntKey Objekt(int n) { return {"Objekt" + std::to_string(n), n <= kLastPoint ? n : 0}; }
// Body slot n shown in chart slot s. Then: LoadObjectShowFlags, recompute.
inline BoolKey UkazObjekt(int s, int n) {
    return {"UkazObjekt" + std::to_string(s) + "X" + std::to_string(n), true};
}
// Aspect kind n shown in chart slot s; the five major aspects are on.
// Then: LoadAspectShowFlags, recompute.
inline BoolKey UkazAspekt(int s, int n) {
    return {"UkazAspekt" + std::to_string(s) + "X" + std::to_string(n), n <= 5};
}
// Houses drawn in chart slot s. Then: set ShowHouses[s], recompute (the cusp aspects).
inline BoolKey UkazDomy(int s) { return {"UkazDomy" + std::to_string(s), true}; }
// Aspects drawn in chart slot s, and with the house cusps. Then: redraw.
inline BoolKey KreslitAspekty(int s) { return {"KreslitAspekty" + std::to_string(s), true}; }
inline BoolKey AspektDum(int s) { return {"AspektDum" + std::to_string(s), true}; }

// ---- interpretations and reports (then: nothing) ----------------------------

// A saved report (RTF, PDF or text) opened at once; shared with the Celtic
// tree horoscope.
inline const BoolKey RTFOpen{"RTFOpen", true};
// Section n 0..9 of the astrological report written (8 the chart picture,
// 5..7 the three degree-symbol systems, 9 the Celtic tree).
inline BoolKey Vyklad(int n) { return {"Vyklad" + std::to_string(n), true}; }

// ---- tattvas (then: nothing; read when the window is shown) -----------------

// The tattva at sunrise, 1..5.
inline const IntKey PrvniTattva{"PrvniTattva", 1, SettingRange{1, 5, OutOfRange::Default}};
// 0 sixty periods of 24 minutes, 1 thirty equal parts of the day and thirty of the night.
inline const IntKey SystemTattev{"SystemTattev", 0, SettingRange{0, 1, OutOfRange::Default}};

// ---- birthdays window (then: nothing; read when the window is shown) -------

// Left and top of the window on the screen.
inline const IntKey NarozkyLeft{"NarozkyLeft", 1};
inline const IntKey NarozkyTop{"NarozkyTop", 1};

// ---- animation and date calculator (then: nothing) ------------------------

// The animation moves one step per press of a start button.
inline const BoolKey Krokovat{"Krokovat", false};
// Left and top of the calculator window on the screen (read when it is shown).
inline const IntKey KalkulLeft{"KalkulLeft", 1};
inline const IntKey KalkulTop{"KalkulTop", 1};

// ---- biorhythm window (then: nothing; read when the window is shown) ------

// Size and place of the window on the screen, in pixels.
inline const IntKey BioWidth{"BioWidth", 913};
inline const IntKey BioHeight{"BioHeight", 574};
inline const IntKey BioTop{"BioTop", 1};
inline const IntKey BioLeft{"BioLeft", 1};
// Width of the day table's panel and height of the picture's panel.
inline const IntKey PanelLeft{"PanelLeft", 300};
inline const IntKey PanelRight{"PanelRight", 370};
// Number of days shown, as the spin box offers them.
inline const IntKey BioPocetDnu{"BioPocetDnu", 30, SettingRange{10, 100}};
// Cycle 1 (23 days), 2 (28) or 3 (33) drawn in the picture.
inline BoolKey TypCyklu(int n) { return {"TypCyklu" + std::to_string(n), true}; }

// ---- sun window (then: nothing; read when the window is shown) -------------

// Size and place of the sun window on the screen, in pixels.
inline const IntKey SlunceWidth{"SlunceWidth", 725};
inline const IntKey SlunceHeight{"SlunceHeight", 615};
inline const IntKey SlunceTop{"SlunceTop", 1};
inline const IntKey SlunceLeft{"SlunceLeft", 1};
// Open a saved sun path picture at once.
inline const BoolKey SlunceJPG{"SlunceJPG", true};

// ---- places window and its map (then: nothing; read when the window opens) ---

// Position and size of the places window; the map's zoom (three o's, as stored).
inline const IntKey MistaX{"MistaX", 0};
inline const IntKey MistaY{"MistaY", 0};
inline const IntKey MistaHeight{"MistaHeight", 600};
inline const IntKey MistaWidth{"MistaWidth", 900};
inline const IntKey GmapZooom{"GmapZooom", 10};
// Address template of the map tiles ("{z}", "{x}", "{y}"; https, or http to
// 127.0.0.1) and the credit drawn on the map; by default OpenStreetMap's
// standard tiles; empty: a map without tiles.
inline const TextKey MapTileUrl{"MapTileUrl", "https://tile.openstreetmap.org/{z}/{x}/{y}.png"};
inline const TextKey MapTileAttribution{"MapTileAttribution", "© OpenStreetMap contributors"};
// Address of the geocoding service, by default the public Nominatim; empty:
// address search and the state of a place at the marker answer "unreachable"
// at once.
inline const TextKey GeocodeUrl{"GeocodeUrl", "https://nominatim.openstreetmap.org"};
// Key of the geocoding service (never shipped, shown or logged; sent over https only).
inline const TextKey GmapApiKey{"GmapApiKey", ""};

// ---- wheel drawing (then: redraw) ------------------------------------------

// Wheel orientation: "0" the Ascendant at the left, else 0 Aries at the left.
inline const TextKey Orientace{"Orientace", "0", SettingRange{0, 1}};
// Glyph size times 10.
inline const IntKey ZoomObjektu{"ZoomObjektu", 10, SettingRange{5, 15}};  // the drawing panel's range
inline const BoolKey KreslitDekany{"KreslitDekany", false};  // decan rulers on the ring
inline const BoolKey InfoText{"InfoText", true};             // the header lines
inline const BoolKey VnitrniKruh{"VnitrniKruh", true};       // the house circle of an outer chart
inline const BoolKey MysAspekt{"MysAspekt", true};           // the hovered object's aspects
inline const BoolKey MysAspektOnly{"MysAspektOnly", false};  // orb line widths only while hovering
inline const BoolKey AspektSymbol{"AspektSymbol", true};     // aspect symbols
inline const BoolKey AspektSymbolMys{"AspektSymbolMys", true};  // symbols only while hovering
inline const BoolKey AspektyAccu{"AspektyAccu", true};       // line width from the orb

// ---- colours (then: redraw) ------------------------------------------------
//
// A colour is a colour name or "#" and eight hexadecimal digits. Families are
// the prefix, a group digit, "_" and an item number.

// "ColorC0_" + item: ring and ticks (0), sign glyphs of fire, earth, air, water
// (1..4), inner house axes (5), cusp numerals (6), the house circle (7), header
// (8), retrograde marks (9), glyph pointers (10).
inline TextKey ColorC0(int item) {
    static const char* const kDefaults[] = {"black",       "white",     "white", "white",
                                            "white",       "DarkGreen", "Lightyellow",
                                            "DarkGreen",   "black",     "Red",   "Black"};
    const bool known = item >= 0 && item < static_cast<int>(std::size(kDefaults));
    return {"ColorC0_" + std::to_string(item), known ? kDefaults[item] : ""};
}
// "ColorP0_" + item: chart background (0), sign cells of fire, earth, air,
// water (1..4), cusp label discs (6), the house circle (7).
inline TextKey ColorP0(int item) {
    static const char* const kDefaults[] = {"white", "Red", "Green", "Dimgray", "Blue",
                                            "",      "purple", "Palegreen"};
    const bool known = item >= 0 && item < static_cast<int>(std::size(kDefaults));
    return {"ColorP0_" + std::to_string(item), known ? kDefaults[item] : ""};
}
// "ColorPoz0_" + item: fill the sign cells (1..4) and the house circle (7) with
// their own colour; off: with the chart background.
inline BoolKey ColorPoz0(int item) { return {"ColorPoz0_" + std::to_string(item), true}; }

// "ColorC1_" + (kind - 1): colour of aspect kind 1..20. The conjunction's line
// and its symbol have defaults of their own; the other kinds use one for both.
inline TextKey AspectLineColor(int kind) {
    static const char* const kDefaults[] = {"", "Brown", "Royalblue", "Red", "Blue", "Deeppink"};
    const char* def = kind >= 1 && kind <= 5 ? kDefaults[kind] : "Darkslategray";
    return {"ColorC1_" + std::to_string(kind - 1), def};
}
inline TextKey AspectSymbolColor(int kind) {
    TextKey k = AspectLineColor(kind);
    if (kind == 1) k.def = "black";
    return k;
}

// Glyph colour index 0..29 (see PaintBodyGlyph): "ColorC2_" + i the stroke and
// lettering, "ColorP2_" + i the fill, "ColorPoz2_" + i the fill switched on.
// A glyph without a fill default reads no fill key.
inline TextKey ColorC2(int glyph) {
    static const char* const kDefaults[30] = {
        "Black", "Black", "Black", "Black", "Black",      "Navy",    "Black", "Black",
        "Darkslateblue", "Black", "Black", "Black", "Red", "Deeppink", "Blue", "Dodgerblue",
        "Black", "Black", "Black", "Dimgray", "Black", "Black", "Black", "Black",
        "Black", "Black", "Black", "Black", "Black", "Black"};
    const bool known = glyph >= 0 && glyph < 30;
    return {"ColorC2_" + std::to_string(glyph), known ? kDefaults[glyph] : ""};
}
inline TextKey ColorP2(int glyph) {
    static const char* const kDefaults[30] = {
        "Yellow", "Yellow", "Violet", "Aquamarine", "Red", "", "", "Skyblue", "", "Darkgray",
        "Lightyellow", "Lightyellow", "", "", "", "", "Black", "White", "", "",
        "", "", "", "", "", "Gray", "Gold", "", "Turquoise", "Yellow"};
    const bool known = glyph >= 0 && glyph < 30;
    return {"ColorP2_" + std::to_string(glyph), known ? kDefaults[glyph] : ""};
}
inline BoolKey ColorPoz2(int glyph) { return {"ColorPoz2_" + std::to_string(glyph), true}; }

// ---- table export and the period searches (then: nothing) ------------------

// PDF cells in colour, the PDF table fitted to the page, a saved table opened.
inline const BoolKey PDFColor{"PDFColor", true};
inline const BoolKey FitToPage{"FitToPage", true};
inline const BoolKey OpenAfterSave{"OpenAfterSave", true};
// The last accepted period of the period windows; a year of 0 stands for the
// year of the current date.
inline const IntKey ObdobiMesicOd{"ObdobiMesicOd", 1, SettingRange{1, 12}};
inline const IntKey ObdobiMesicDo{"ObdobiMesicDo", 12, SettingRange{1, 12}};
inline const IntKey ObdobiRokOd{"ObdobiRokOd", 0};
inline const IntKey ObdobiRokDo{"ObdobiRokDo", 0};

// ---- lunar calendar (then: nothing; read when the month is built) ----------

// Days before and after a new or full moon that count as near it.
inline const IntKey PredNov{"PredNov", 3, SettingRange{0, 6}};
// Days on which the garden rests: 0 a change between rising and falling,
// 1 a node, 2 apogee or perigee, 3 a quarter.
inline BoolKey NeGarden(int n) { return {"NeGarden" + std::to_string(n), true}; }

}  // namespace keys

// ---- the whole table -------------------------------------------------------

namespace keys {

// A key as the table knows it: the default as the text a writer stores.
struct Entry {
    std::string name;
    std::string def;
    std::optional<SettingRange> range;
};
// Every key of the table, the numbered ones for every number the program uses.
std::vector<Entry> All();

}  // namespace keys

// ---- readers and writers that take name, default and range from a key ------

inline std::string ReadSetting(const TextKey& k) { return ReadSetting(k.name, k.def); }
// A text key that holds a whole number, read as one against the key's range
// (the default's number when the stored text is none).
int ReadIntSetting(const TextKey& k);
bool ReadBoolSetting(const BoolKey& k);
int ReadIntSetting(const IntKey& k);
double ReadNumberSetting(const NumberKey& k);
double ReadNumberSetting(const IntKey& k);
// A switch as its stored text, the default as "1" or "0", for readers that
// judge the text themselves.
std::string ReadSettingText(const BoolKey& k);

void WriteSetting(const TextKey& k, const std::string& value);
void WriteIntSetting(const TextKey& k, int value);
void WriteIntSetting(const IntKey& k, int value);
void WriteNumberSetting(const NumberKey& k, double value);
void WriteBoolSetting(const BoolKey& k, bool value);
