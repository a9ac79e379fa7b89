// The typed readers and writers of the key table, and the table as a list.
#include "core/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The stored number of a key judged against its range; nothing where the
// reader takes the default.
std::optional<double> StoredNumber(const std::string& name, const std::optional<SettingRange>& range) {
    double v = 0;
    // Stored text that is no number, and NaN or infinity, give nothing here, so the caller takes
    // the key's default; a non-finite value never reaches the range checks.
    if (!ParseSettingNumber(ReadSetting(name, ""), v) || !std::isfinite(v)) return std::nullopt;
    if (!range) return v;
    // Clamp keeps fractions. For example, 150 in 0..100 reads as 100, and 2.5 in 0..5 stays 2.5
    // until WholeOr cuts it to 2.
    if (range->outside == OutOfRange::Clamp) return std::clamp(v, range->min, range->max);
    // Default rejects both out-of-range and fractional numbers. For PreferDum (1..16), 17 or 3.5
    // gives nothing, so the reader returns 1.
    if (v < range->min || v > range->max || v != std::floor(v)) return std::nullopt;
    return v;
}

int WholeOr(const std::optional<double>& v, int def) {
    // The int range is checked before the cast, because casting a double outside it to int is
    // undefined. The cast truncates toward zero, so -2.7 gives -2.
    if (!v || *v < -2147483648.0 || *v > 2147483647.0) return def;
    return static_cast<int>(*v);
}

// The shortest text that reads back as the same number, with "." whatever the locale.
std::string NumberText(double v) {
    // std::to_chars writes the shortest round-trip form, which fits in 32 chars for any double;
    // 50.0 becomes "50".
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <typename T>
keys::Entry EntryOf(const SettingKey<T>& k) {
    std::string def;
    if constexpr (std::is_same_v<T, bool>)
        def = k.def ? "1" : "0";
    else if constexpr (std::is_same_v<T, int>)
        def = std::to_string(k.def);
    else if constexpr (std::is_same_v<T, double>)
        def = NumberText(k.def);
    else
        def = k.def;
    return {k.name, def, k.range};
}

}  // namespace

int ReadIntSetting(const TextKey& k) {
    int def = 0;
    // The default text is parsed with from_chars. If it is not a number, def stays 0. For vzhled,
    // a stored "7" lies outside 0..4 with Default, so the reader gets 0.
    std::from_chars(k.def, k.def + std::char_traits<char>::length(k.def), def);
    return WholeOr(StoredNumber(k.name, k.range), def);
}
bool ReadBoolSetting(const BoolKey& k) {
    // A switch is "1" or "0"; any other text reads as the control's default.
    const std::string v = ReadSetting(k.name, k.def ? "1" : "0");
    return v == "1" ? true : v == "0" ? false : k.def;
}
int ReadIntSetting(const IntKey& k) { return WholeOr(StoredNumber(k.name, k.range), k.def); }
double ReadNumberSetting(const NumberKey& k) { return StoredNumber(k.name, k.range).value_or(k.def); }
// Unlike ReadIntSetting, keeps a fraction. For DeklOrbis (clamped to 0..5), a stored 2.5 reads
// here as 2.5 but as 2 through ReadIntSetting.
double ReadNumberSetting(const IntKey& k) { return StoredNumber(k.name, k.range).value_or(k.def); }
std::string ReadSettingText(const BoolKey& k) { return ReadSetting(k.name, k.def ? "1" : "0"); }

void WriteSetting(const TextKey& k, const std::string& value) { WriteSetting(k.name, value); }
// Writers do not check the range. An out-of-range value is stored and is clamped or replaced by
// the default only when read.
void WriteIntSetting(const TextKey& k, int value) { WriteSetting(k.name, std::to_string(value)); }
void WriteIntSetting(const IntKey& k, int value) { WriteSetting(k.name, std::to_string(value)); }
// NumberText keeps the written double exact when StoredNumber parses it back.
void WriteNumberSetting(const NumberKey& k, double value) { WriteSetting(k.name, NumberText(value)); }
void WriteBoolSetting(const BoolKey& k, bool value) { WriteBoolSetting(k.name, value); }

// Each braced list deduces a std::initializer_list of one key type, so the IntKeys, TextKeys,
// BoolKeys and NumberKeys go in separate loops, and NASAApiKey is pushed alone.
std::vector<keys::Entry> keys::All() {
    std::vector<Entry> t;
    for (const auto& k : {jazyk, PanelLevy, PanelPravy, Domov, VerzeNew, PreferDum, PreferDumKruh, JarniBod,
                          DeklOrbis, MistaX, MistaY, MistaHeight, MistaWidth, GmapZooom, ZoomObjektu,
                          ObdobiMesicOd, ObdobiMesicDo, ObdobiRokOd, ObdobiRokDo, NarozkyLeft, NarozkyTop, PredNov,
                          KalkulLeft, KalkulTop, PrvniTattva, SystemTattev, SlunceWidth, SlunceHeight,
                          SlunceTop, SlunceLeft})
        t.push_back(EntryOf(k));
    for (const auto& k : {vzhled, Sada, NewsProbeHost, NewsSiteAddress, PictureServiceUrl, BarvaHoroskopu,
                          BarvaPlanet, MapTileUrl, MapTileAttribution, GeocodeUrl, GmapApiKey, Orientace})
        t.push_back(EntryOf(k));
    for (const auto& k : {JPGOpen, Sider, StupneDecimal, EkliptikDelka, DenNoc, KreslitDekany, InfoText,
                          VnitrniKruh, MysAspekt, MysAspektOnly, AspektSymbol, AspektSymbolMys, AspektyAccu,
                          PDFColor, FitToPage, OpenAfterSave, RTFOpen, Krokovat, SlunceJPG})
        t.push_back(EntryOf(k));
    for (const auto& k : {orbis_partner, orbis_tranzit}) t.push_back(EntryOf(k));
    // The picture of the day.
    for (const auto& k : {NASAWidth, NASAHeight, NASATop, NASALeft}) t.push_back(EntryOf(k));
    t.push_back(EntryOf(NASAApiKey));
    // The biorhythm window.
    for (const auto& k : {BioWidth, BioHeight, BioTop, BioLeft, PanelLeft, PanelRight, BioPocetDnu})
        t.push_back(EntryOf(k));
    for (int n = 1; n <= 3; ++n) t.push_back(EntryOf(TypCyklu(n)));
    for (int sign = 1; sign <= 12; ++sign) t.push_back(EntryOf(Vladce(sign)));
    // Numbered keys are listed for every number the program uses: 3 cycles, 12 signs and body
    // slots 1..kBodySlots.
    for (int n = 1; n <= kBodySlots; ++n) t.push_back(EntryOf(Objekt(n)));
    // Each chart slot adds kBodySlots + kAspectKinds + 3 entries.
    for (int s = 0; s < kChartSlots; ++s) {
        for (int n = 1; n <= kBodySlots; ++n) t.push_back(EntryOf(UkazObjekt(s, n)));
        for (int n = 1; n <= kAspectKinds; ++n) t.push_back(EntryOf(UkazAspekt(s, n)));
        t.push_back(EntryOf(UkazDomy(s)));
        t.push_back(EntryOf(KreslitAspekty(s)));
        t.push_back(EntryOf(AspektDum(s)));
    }
    for (int n = 0; n <= 9; ++n) t.push_back(EntryOf(Vyklad(n)));
    for (int n = 0; n <= 3; ++n) t.push_back(EntryOf(NeGarden(n)));
    // These loop bounds match the default arrays: ColorC0 items 0..10, and ColorP0 items 0..7,
    // where item 5 has an empty default.
    for (int i = 0; i <= 10; ++i) t.push_back(EntryOf(ColorC0(i)));
    for (int i = 0; i <= 7; ++i) {
        t.push_back(EntryOf(ColorP0(i)));
        t.push_back(EntryOf(ColorPoz0(i)));
    }
    // Names run ColorC1_0 to ColorC1_(kAspectKinds - 1). AspectSymbolColor shares these names, so
    // it is not listed again, and the conjunction's entry carries the line default "Brown".
    for (int kind = 1; kind <= kAspectKinds; ++kind) t.push_back(EntryOf(AspectLineColor(kind)));
    // 30 glyphs 0..29, the size of the ColorC2 and ColorP2 default arrays.
    for (int g = 0; g < 30; ++g) {
        t.push_back(EntryOf(ColorC2(g)));
        t.push_back(EntryOf(ColorP2(g)));
        t.push_back(EntryOf(ColorPoz2(g)));
    }
    return t;
}
