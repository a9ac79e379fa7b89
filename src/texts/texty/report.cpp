// The interpretation report: the order of its sections, the text of every line and the format of every run.
#include "texts/texty/report.h"

#include <cmath>

#include <QString>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/Texty.h"
#include "texts/texty/filters.h"

// BuildReport writes the numerology report when this equals kNumerologyReport and a chart report
// otherwise.
Byte ReportMode = kChartReport;
// Index 0 is the number looked up as Typ 1. Indexes 1..9 are the counts for each digit. Indexes
// 10..12 and 13..15 are the two blocks printed by WriteNumerologyLines.
Byte NumerologyNumbers[18] = {};
// True only while BuildReport is running.
bool BuildingReport = false;

namespace {

// Trailing spaces and tabs are cut so that phrase 222 joins the zone offset with a single space.
std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string DateTimeText(double date, double time) {
    // A negative time is used as its magnitude.
    const SecondMoment m = ToTheSecond(date, std::fabs(time));
    return FormatDateShort(m.date) + ", " + HourMinuteText(m);
}

// The matrix index minus kBodySlots gives the house number, so kBodySlots+4 becomes "IV" followed
// by phrase 162.
std::string CuspName(int index) { return RomanNumeral(index - kBodySlots) + " " + GetPhrase(162); }

// Name of a matrix index: the body slot's object or the cusp.
std::string IndexName(int index) { return index > kBodySlots ? CuspName(index) : BodySlots[index].Nazev; }

std::string AspectLine(const Aspekt& a, const std::string& other) {
    return AspectList[a.Cislo].Nazev + " " + other + " (" + GetPhrase(127) + " " + FormatDegrees(a.Orbis) + ")";
}

// Gives 0 when the longitude cannot be found.
double LongitudeOf(int slot, int code) {
    double x = 0;
    return ObjectLongitude(code, slot, x) ? x : 0.0;
}

// The texts section: its heading, then the rows that each filter finds, or one line when the set cannot be read.
void WriteTexts(ReportWriter& w, int slot, bool natal) {
    w.Rule();
    w.Text(RunFormat::Heading, GetPhrase(326) + ":");
    w.Break();
    w.Break();
    // When the set is missing or lacks a column, a single line with phrase 1911 replaces the
    // texts.
    db::Dataset* astro = DB.Astro();
    if (!astro || !IsReadableTextSet(*astro)) {
        w.Text(RunFormat::Plain, GetPhrase(1911));
        w.Break();
        return;
    }
    // Each filter is applied as soon as it is produced, so the texts appear in filter order.
    auto sink = [&](const InterpretationFilter& f) {
        ApplyInterpretationFilter(*astro, f, [&](const std::string& t, const std::string& v) {
            WriteFilteredInterpretations(w, t, v);
        });
    };
    if (natal)
        NatalTextFilters(slot, sink);
    else
        PartnerTransitTextFilters(slot, sink);
}

// Moves a table to the first row for which all the columns hold the values; false when there is none.
bool LocateInts(db::Dataset* t, const std::vector<std::string>& cols, const std::vector<int64_t>& vals) {
    // Returns false without moving the table when it is closed or lacks a column.
    if (!t || !t->isOpen()) return false;
    for (const std::string& c : cols)
        if (!t->hasField(c)) return false;
    std::vector<db::Value> v;
    for (int64_t x : vals) v.push_back(db::Value(x));
    return t->locate(cols, v);
}

std::string FieldText(db::Dataset* t, const std::string& field) {
    // A missing field gives an empty text.
    return t->hasField(field) ? t->asText(field) : std::string();
}

}  // namespace

void WriteChartHeader(ReportWriter& w, int slot) {
    const Clovek& c = ChartSlots[slot];
    auto line = [&](const std::string& s) {
        w.Text(RunFormat::Line, s);
        w.Break();
    };
    // Only slots up to the natal slot show a name line.
    if (slot <= kNatalSlot) line(GetPhrase(151) + ": " + c.Jmeno);
    // The composite slot stops here, with no date, place or house lines.
    if (slot == kCompositeSlot) return;
    // The label is 152 for a transit, 253 when the birth time is unknown and 460 otherwise.
    const int label = slot == kTransitSlot ? 152 : c.CasNeznamy ? 253 : 460;
    line(GetPhrase(label) + ": " + DateTimeText(c.Datum, c.Cas) + ", " + TrimRight(GetPhrase(222)) + " " +
         FormatZoneOffset(c.Zona) + " " + GetPhrase(100));
    line(GetPhrase(slot <= kPartnerSlot ? 458 : 154) + ": " + c.MistoNazev + " (" + FormatDegrees(c.MistoSirka) +
         " / " + FormatDegrees(c.MistoDelka) + ")");
    // The house system is named only when the houses are valid and Dum is within 1..16.
    if (HousesValid[slot] && c.Dum >= 1 && c.Dum <= 16) line(GetPhrase(155) + ": " + HouseSystemNames[c.Dum]);
    // The ayanamsa line appears only when the Sider setting is on.
    if (ReadBoolSetting(keys::Sider))
        line(GetPhrase(533) + ", " + GetPhrase(530) + ": " + FormatDegrees(Ayanamsa[slot]));
}

void WritePositionList(ReportWriter& w, int slot) {
    w.Rule();
    std::string heading = GetPhrase(1103);
    // The natal name is added only when the current chart lies beyond the natal slot, that is in a
    // two-chart report.
    if (slot == kNatalSlot && CurrentChartSlot > kNatalSlot) heading += ": " + ChartSlots[kNatalSlot].Jmeno;
    if (slot == kPartnerSlot) heading += ": " + ChartSlots[kPartnerSlot].Jmeno;
    if (slot == kTransitSlot) heading += ": " + GetPhrase(534);
    w.Text(RunFormat::Heading, heading + ":");
    w.Break();
    for (int i = 1; i <= kBodySlots; ++i) {
        if (!ActiveBodySlot(slot, i)) continue;
        w.Text(RunFormat::Plain, BodySlots[i].Nazev + ": " + FormatEclipticPosition(LongitudeOf(slot, BodySlots[i].Cislo)));
        w.Break();
    }
    // The house cusps are listed only when the chart has valid houses.
    if (!HousesValid[slot]) return;
    w.Break();
    w.Text(RunFormat::Heading, GetPhrase(160) + ":");
    w.Break();
    for (int k = 1; k <= 12; ++k) {
        w.Text(RunFormat::Plain, RomanNumeral(k) + ": " + FormatEclipticPosition(Houses[slot][k].delka));
        w.Break();
    }
}

namespace {

// One object's block of an aspect list: its name, then a line for each aspect
// that `aspectWith` gives for the indexes 1..range (null where none is listed),
// or phrase 1105 when there is none.
void WriteAspectBlock(ReportWriter& w, const std::string& name, int range,
                      const std::function<const Aspekt*(int j)>& aspectWith) {
    w.Break();
    w.Text(RunFormat::Line, name + ":");
    w.Break();
    bool any = false;
    for (int j = 1; j <= range; ++j) {
        const Aspekt* a = aspectWith(j);
        // Aspect numbers above kAspectKinds are skipped just like 0.
        if (!a || a->Cislo == 0 || a->Cislo > kAspectKinds) continue;
        w.Text(RunFormat::Plain, AspectLine(*a, IndexName(j)));
        w.Break();
        any = true;
    }
    if (!any) {
        w.Text(RunFormat::Plain, GetPhrase(1105));
        w.Break();
    }
}

}  // namespace

void WriteAspectList(ReportWriter& w, int slot) {
    w.Rule();
    w.Text(RunFormat::Heading, GetPhrase(1104) + ":");
    // Cusps appear as partners only when the chart has houses. Inactive bodies are skipped, but
    // cusps are never dropped by the activity check.
    const int n = HousesValid[slot] ? kMatrix : kBodySlots;
    for (int i = 1; i <= kBodySlots; ++i) {
        if (!ActiveBodySlot(slot, i)) continue;
        WriteAspectBlock(w, BodySlots[i].Nazev, n, [&](int j) -> const Aspekt* {
            if (j == i || (j <= kBodySlots && !ActiveBodySlot(slot, j))) return nullptr;
            return &Aspects[slot][i][j];
        });
    }
}

void WriteCrossAspectList(ReportWriter& w, int slot) {
    w.Rule();
    w.Text(RunFormat::Heading, GetPhrase(1104) + ":");
    w.Break();
    const std::string outerName = slot == kPartnerSlot ? ChartSlots[kPartnerSlot].Jmeno : GetPhrase(534);
    w.Text(RunFormat::Note, "(" + outerName + " - " + ChartSlots[kNatalSlot].Jmeno + ")");
    w.Break();
    const int outerRange = HousesValid[slot] ? kMatrix : kBodySlots;
    const int natalRange = HousesValid[kNatalSlot] ? kMatrix : kBodySlots;
    for (int i = 1; i <= outerRange; ++i) {
        // Outer cusps get their own blocks once outerRange reaches past kBodySlots.
        if (i <= kBodySlots && !ActiveBodySlot(slot, i)) continue;
        WriteAspectBlock(w, IndexName(i), natalRange, [&](int j) -> const Aspekt* {
            // Inactive natal bodies are left out of each block.
            if (j <= kBodySlots && !ActiveBodySlot(kNatalSlot, j)) return nullptr;
            return &CrossAspect(slot, i, j);
        });
    }
}

void WriteChartSummary(ReportWriter& w, int slot) {
    w.Rule();
    w.Text(RunFormat::Heading, GetPhrase(165) + ":");
    w.Break();
    w.Text(RunFormat::Plain, SummaryCodes[slot]);
    w.Break();
}

void WriteNatalTexts(ReportWriter& w, int slot) { WriteTexts(w, slot, true); }
void WritePartnerTransitTexts(ReportWriter& w, int slot) { WriteTexts(w, slot, false); }

void WriteFilteredInterpretations(ReportWriter& w, const std::string& titul, const std::string& vyklad) {
    w.Text(RunFormat::Subheading, titul);
    w.Break();
    w.MultiLine(vyklad);
    w.Break();
    w.Break();
}

void WriteDegreeSymbolism(ReportWriter& w, int slot) {
    w.Rule();
    w.Text(RunFormat::Heading, GetPhrase(1085) + ":");
    w.Break();
    w.Break();
    db::Dataset* sym = DB.TableSymbol.get();
    for (int i = 1; i <= kBodySlots; ++i) {
        if (!ActiveBodySlot(slot, i)) continue;
        const double x = LongitudeOf(slot, BodySlots[i].Cislo);
        w.Text(RunFormat::BoldLine, BodySlots[i].Nazev + " (" + FormatEclipticPosition(x) + "):");
        w.Break();
        for (int t = 1; t <= 3; ++t) {
            // Settings Vyklad(5..7) switch the three symbol types. The phrase is uppercased
            // through QString so that non-ASCII letters change too.
            if (!ReadBoolSetting(keys::Vyklad(t + 4))) continue;
            w.Text(RunFormat::Plain, QString::fromStdString(GetPhrase(560 + t)).toUpper().toStdString() + ":");
            w.Break();
            std::string text;
            // The key is the type and the whole degree, so a longitude of 123.7 looks up Uhel 123.
            if (LocateInts(sym, {"Typ", "Uhel"}, {t, int64_t(std::floor(x))})) text = FieldText(sym, SymbolTextField);
            // When no text is found, phrase 1106 is written in its place.
            if (text.empty())
                w.Text(RunFormat::Plain, GetPhrase(1106));
            else
                w.MultiLine(text);
            w.Break();
            w.Break();
        }
    }
}

void WriteCelticTreeText(ReportWriter& w) {
    const int tree = CelticTreeSign(ChartSlots[CurrentChartSlot].Datum);
    db::Dataset* kelt = DB.TableKelt.get();
    // When no tree is found, a notice is shown and nothing is written.
    if (!LocateInts(kelt, {"ID"}, {tree})) {
        ShowNotice(GetPhrase(1265));
        return;
    }
    w.Text(RunFormat::Heading, GetPhrase(1124));
    w.Break();
    w.Text(RunFormat::LargeLine, FieldText(kelt, KeltTreeField));
    w.Break();
    w.MultiLine(FieldText(kelt, KeltTextField));
}

bool WriteCelticTreeDocument(ReportWriter& w) {
    const Clovek& c = ChartSlots[CurrentChartSlot];
    db::Dataset* kelt = DB.TableKelt.get();
    // The lookup comes before Clear, so a failed lookup leaves the document as it was.
    if (!LocateInts(kelt, {"ID"}, {CelticTreeSign(c.Datum)})) {
        ShowNotice(GetPhrase(1265));
        return false;
    }
    w.Clear();
    w.BeginUpdate();
    w.Text(RunFormat::Title, GetPhrase(1124));
    w.Break();
    w.Break();
    w.Text(RunFormat::Line, GetPhrase(151) + " " + c.Jmeno);
    w.Break();
    w.Text(RunFormat::Line, GetPhrase(253) + ": " + FormatDateShort(c.Datum));
    w.Break();
    w.Break();
    w.Text(RunFormat::Heading, FieldText(kelt, KeltTreeField));
    w.Break();
    w.MultiLine(FieldText(kelt, KeltTextField));
    w.EndUpdate();
    return true;
}

void WriteNumerologyHeader(ReportWriter& w) {
    const Clovek& c = ChartSlots[CurrentChartSlot];
    w.Text(RunFormat::Line, GetPhrase(151) + ": " + c.Jmeno);
    w.Break();
    w.Text(RunFormat::Line, GetPhrase(253) + ": " + FormatDateShort(c.Datum));
    w.Break();
}

void WriteNumerologyLines(ReportWriter& w) {
    const std::string note = "(" + GetPhrase(168) + "=0, " + GetPhrase(169) + "=9)";
    w.Rule();
    for (int block = 0; block < 2; ++block) {
        // Block 0 writes heading 167, labels 170..172 and numbers 10..12. Block 1 writes heading
        // 173, labels 174..176 and numbers 13..15.
        const int heading = block == 0 ? 167 : 173, labels = block == 0 ? 169 : 173, first = block == 0 ? 9 : 12;
        if (block == 1) w.Break();
        w.Text(RunFormat::Subheading, GetPhrase(heading));
        w.Break();
        w.Text(RunFormat::Note, note);
        w.Break();
        for (int k = 1; k <= 3; ++k) {
            w.Text(RunFormat::Plain, GetPhrase(labels + k) + ": " + std::to_string(NumerologyNumbers[first + k]));
            w.Break();
        }
    }
    w.Rule();
}

void WriteNumeraText(ReportWriter& w, const std::string& title, const std::string& text) {
    w.Text(RunFormat::Subheading, title);
    w.Break();
    w.MultiLine(text);
    w.Break();
    w.Break();
}

void BuildReport(ReportWriter& w, const std::function<void()>& picture) {
    w.Clear();
    w.BeginUpdate();
    BuildingReport = true;
    if (ReportMode == kNumerologyReport) {
        w.Text(RunFormat::Title, GetPhrase(557));
        w.Break();
        w.Break();
        WriteNumerologyHeader(w);
        WriteNumerologyLines(w);
        db::Dataset* num = DB.TableNumera.get();
        auto numeraText = [&] { WriteNumeraText(w, FieldText(num, NumeraTitleField), FieldText(num, NumeraTextField)); };
        // First comes the Typ 1 text for the main number, then a Typ 2 text for each digit 1..9
        // keyed by its count (Krat). A missing row is skipped.
        if (LocateInts(num, {"Typ", "Cislo"}, {1, NumerologyNumbers[0]})) numeraText();
        for (int d = 1; d <= 9; ++d)
            if (LocateInts(num, {"Typ", "Cislo", "Krat"}, {2, d, NumerologyNumbers[d]})) numeraText();
    } else {
        const int s = CurrentChartSlot;
        // Switches used here: 0 positions, 1 aspects, 2 summary, 3 texts, 4 symbolism, 8 picture,
        // 9 Celtic tree.
        auto on = [](int n) { return ReadBoolSetting(keys::Vyklad(n)); };
        // The title is 364 for slots up to the natal slot, 422 for the partner and 1102 otherwise.
        w.Text(RunFormat::Title, GetPhrase(s <= kNatalSlot ? 364 : s == kPartnerSlot ? 422 : 1102));
        w.Break();
        w.Break();
        auto pictureSection = [&] {
            if (!on(8)) return;
            w.Break();
            // An empty callback leaves just the two breaks.
            if (picture) picture();
            w.Break();
        };
        if (s <= kNatalSlot) {
            WriteChartHeader(w, s);
            pictureSection();
            if (on(0)) WritePositionList(w, s);
            if (on(1)) WriteAspectList(w, s);
            if (on(2)) WriteChartSummary(w, s);
            if (on(3)) WriteNatalTexts(w, s);
            // Symbolism is written only when at least one of its three types (5..7) is on.
            if (on(4) && (on(5) || on(6) || on(7))) WriteDegreeSymbolism(w, s);
            // The Celtic tree is written only for the now and natal slots.
            if (on(9) && (s == kNowSlot || s == kNatalSlot)) WriteCelticTreeText(w);
        } else {
            w.Text(RunFormat::Heading, ChartSlots[kNatalSlot].Jmeno);
            if (s == kPartnerSlot) {
                w.Break();
                w.Text(RunFormat::Note, "(" + GetPhrase(423) + ")");
            }
            w.Break();
            WriteChartHeader(w, kNatalSlot);
            w.Break();
            if (s == kPartnerSlot) {
                w.Text(RunFormat::Heading, ChartSlots[kPartnerSlot].Jmeno);
                w.Break();
                w.Text(RunFormat::Note, "(" + GetPhrase(424) + ")");
            } else {
                w.Text(RunFormat::Heading, GetPhrase(534) + ":");
            }
            w.Break();
            WriteChartHeader(w, s);
            pictureSection();
            if (on(0)) {
                WritePositionList(w, kNatalSlot);
                WritePositionList(w, s);
            }
            if (on(1)) WriteCrossAspectList(w, s);
            if (on(3)) WritePartnerTransitTexts(w, s);
        }
        // The text filters' last predicate stays on the table until filtering is switched off
        // here.
        if (DB.TableAstro) DB.TableAstro->setFiltered(false);
    }
    w.EndUpdate();
    w.Focus();
    // Cleared after EndUpdate and Focus, so the flag covers the whole build.
    BuildingReport = false;
}
