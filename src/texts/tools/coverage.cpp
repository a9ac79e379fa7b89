/*
 * Measures how often the report's text look-ups find a text. Measure opens the seed databases,
 * loads the shipped settings and objects, and opens each text set in key order. For every chart it
 * then draws random moments into the natal, partner and transit slots, computes them, and for each
 * set runs every look-up filter through Natal and Outer. Passing applies one filter and collects
 * its rows; Count and Total add the outcome to that set's Figures. The shared global chart slots
 * require this order: RandomMoment for all three slots, then BuildBodyMasks, then
 * ComputeChartSlot, then the filters.
 */
#include "coverage.h"

#include <random>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "texts/texty/filters.h"

namespace textcoverage {

namespace {

// Listed admits codes 1..11 and 17 as a first object. ListedPartner admits 1..11, 13 and 15 as an
// aspect partner, but not 17.
bool Listed(int code) { return (code >= 1 && code <= 11) || code == 17; }
bool ListedPartner(int code) { return (code >= 1 && code <= 11) || code == 13 || code == 15; }

// The passing rows' (Znameni1, Dum1) of one filter.
std::vector<std::pair<int64_t, int64_t>> Passing(db::Dataset& table, const InterpretationFilter& f) {
    std::vector<std::pair<int64_t, int64_t>> out;
    // Messages from the filter are dropped. After the rows are read, setFiltered(false) restores
    // the whole table, so each filter starts from all rows.
    ApplyInterpretationFilter(table, f, [](const std::string&, const std::string&) {});
    const int z = table.fieldIndex("Znameni1"), d = table.fieldIndex("Dum1");
    for (int k = 0; k < table.recordCount(); ++k) {
        const db::Record r = table.recordAt(k);
        out.push_back({r.at(size_t(z)).toInt(), r.at(size_t(d)).toInt()});
    }
    table.setFiltered(false);
    return out;
}

// Every look-up counts in all[kind]. Only listed ones also count in listed[kind] and in
// listedByFirst by kind and first object. found adds 1 or 0.
void Count(Figures& fig, const std::string& kind, int first, bool listed, bool found) {
    Share& a = fig.all[kind];
    ++a.lookups;
    a.found += found;
    if (!listed) return;
    for (Share* l : {&fig.listed[kind], &fig.listedByFirst[{kind, first}]}) {
        ++l->lookups;
        l->found += found;
    }
}

void Total(Share& s, bool found) {
    ++s.lookups;
    s.found += found;
}

void Natal(db::Dataset& table, Figures& fig) {
    NatalTextFilters(kNatalSlot, [&](const InterpretationFilter& f) {
        const int code = f.terms[1].admitted[0];
        const auto rows = Passing(table, f);
        Total(fig.natal, !rows.empty());
        // Example with sign 3 and house 7: a row (3, 0) counts for the sign and a row (0, 7) for
        // the house, while a row (3, 7) counts for neither.
        if (f.terms.size() == 7 && f.terms[2].admitted.size() == 2) {  // an object in its sign and house
            const int sign = f.terms[2].admitted[0], house = f.terms[3].admitted[0];
            bool bySign = false, byHouse = false;
            for (const auto& [z, d] : rows) {
                bySign |= z == sign && d == 0;
                byHouse |= d == house && z == 0;
            }
            Count(fig, "natal-sign", code, Listed(code), bySign);
            // House 13 is never counted as a house look-up.
            if (house != 13) Count(fig, "natal-house", code, Listed(code), byHouse);
        } else if (f.terms.size() == 7) {
            Count(fig, "cusp-sign", code, true, !rows.empty());
        } else {
            // The remaining filters are aspects, with the partner's code in term 5; an aspect
            // counts as listed only when both objects pass ListedPartner.
            const int code2 = f.terms[5].admitted[0];
            Count(fig, "natal-aspect", code, (ListedPartner(code) && ListedPartner(code2)),
                  !rows.empty());
        }
    });
}

void Outer(db::Dataset& table, int slot, Figures& fig) {
    // The slot decides the kind prefix and which total is counted. A 0 in term 4 marks a house
    // look-up; any other value marks an aspect.
    const std::string who = slot == kPartnerSlot ? "partner" : "transit";
    Share& total = slot == kPartnerSlot ? fig.partner : fig.transit;
    PartnerTransitTextFilters(slot, [&](const InterpretationFilter& f) {
        const int code = f.terms[1].admitted[0];
        const bool found = !Passing(table, f).empty();
        Total(total, found);
        if (f.terms[4].admitted[0] == 0)
            Count(fig, who + "-house", code, code >= 1 && code <= 11, found);
        else
            Count(fig, who + "-aspect", code, code >= 1 && code <= 11 && ListedPartner(f.terms[5].admitted[0]), found);
    });
}

}  // namespace

void RandomMoment(std::mt19937& rng, int slot) {
    Clovek& c = ChartSlots[slot];
    // Year 1900..2049, month 1..12, day 1..28, so every date is valid. Hour is 0..23 and minute
    // 0..59.
    c.Datum = EncodeDate(1900 + int(rng() % 150), 1 + int(rng() % 12), 1 + int(rng() % 28));
    c.Cas = EncodeTime(int(rng() % 24), int(rng() % 60));
    c.Zona = 1;
    // JD is derived from the local date, time and zone, so it has to come after they are set.
    c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
    // Steps of 0.01 degrees: latitude -55.00..54.99 and longitude -180.00..179.99.
    c.MistoSirka = -55.0 + double(rng() % 11000) / 100.0;
    c.MistoDelka = -180.0 + double(rng() % 36000) / 100.0;
    c.CasNeznamy = false;
    c.Dum = 1;
    c.ID = 1;
}

std::map<std::string, Figures> Measure(const std::string& seedDir, const std::vector<std::string>& sets,
                                       int charts, unsigned seed, std::string* error) {
    std::map<std::string, Figures> out;
    db::Connection personal, texty;
    if (!personal.open(seedDir + "/personal.dbm", db::OpenMode::ReadOnly) ||
        !texty.open(seedDir + "/texty.dbm", db::OpenMode::ReadOnly) || !OpenSettingsStore(&personal, error) ||
        !LoadOrbTable(&personal)) {
        // The generic message is used only when OpenSettingsStore has not already written one.
        if (error && error->empty()) *error = "cannot read the seed databases in " + seedDir;
        return out;
    }
    LoadSignRulers();
    InitAspectList();
    LoadAspectShowFlags();
    LoadObjectShowFlags();
    // Slot 0 is cleared too; slots 1..kBodySlots take their object codes from the settings, with 0
    // where a setting is missing.
    for (int i = 0; i <= kBodySlots; ++i) BodySlots[i] = Objekt{};
    for (int i = 1; i <= kBodySlots; ++i) BodySlots[i].Cislo = ReadIntSetting(keys::Objekt(i).name, 0);
    FillBodySlotNames();
    CountBodies();

    std::vector<std::unique_ptr<db::Dataset>> tables;
    for (const std::string& name : sets) {
        auto t = std::make_unique<db::Dataset>(texty, name);
        // One unreadable set makes the whole result empty, including sets that were opened before
        // it.
        if (!t->open() || !IsReadableTextSet(*t)) {
            if (error) *error = "the set \"" + name + "\" cannot be read";
            return {};
        }
        t->setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
        tables.push_back(std::move(t));
    }
    // The same seed always yields the same charts, so runs can be compared.
    std::mt19937 rng(seed);
    for (int chart = 0; chart < charts; ++chart) {
        // All three moments are drawn before the masks are built and the charts computed.
        for (int s : {kNatalSlot, kPartnerSlot, kTransitSlot}) RandomMoment(rng, s);
        BuildBodyMasks();
        for (int s : {kNatalSlot, kPartnerSlot, kTransitSlot}) {
            HousesValid[s] = true;
            ShowHouses[s] = true;
            ComputeChartSlot(s);
        }
        // Every set is measured on the same charts.
        for (size_t k = 0; k < sets.size(); ++k) {
            Figures& fig = out[sets[k]];
            Natal(*tables[k], fig);
            Outer(*tables[k], kPartnerSlot, fig);
            Outer(*tables[k], kTransitSlot, fig);
        }
    }
    // Releases the settings store opened at the start; the early returns above skip this.
    ResetSettingsStore();
    return out;
}

}  // namespace textcoverage
