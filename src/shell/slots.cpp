// The chart slot fillers and the write-back of a slot as a person or an event.
#include "shell/Slots.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/store/keys.h"
#include "core/vypocty/houses.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Zone.h"

namespace {

double LocalMoment(const Clovek& c) { return CombineStoredDateTime(c.Datum, c.Cas); }

// Writes a posted row of a cached table to its file at once; false when the file refused it.
bool WritePostedRow(db::Dataset& t) {
    if (!t.cachedUpdates() || !t.UpdatesPending()) return true;
    db::ApplyResult r = t.ApplyUpdates();
    t.CommitUpdates();
    return r.ok;
}

// Status-bar text when "Domov" names no usable place row.
constexpr int kHomePlaceMissing = 1520;

// Praha as the seed data ship it (place 479 of state 2): the place of the
// here-and-now chart when the home place setting names no usable row.
struct SeedPlace {
    const char* name[3];  // Czech, Slovak, English
    double latitude, longitude;
    int state;
};
constexpr SeedPlace kSeedPraha{{"Praha", "Praha", "Prague"}, 50.08804, 14.42076, 2};

}  // namespace

void FillPlaceFields(Clovek& c, const db::Dataset& m, const db::Record& r) {
    c.stat = static_cast<int>(r.asInt("Stat"));
    c.MistoNazev = m.hasField(PlaceNameField) ? r.asText(PlaceNameField) : r.asText("NazevCZ");
    c.MistoSirka = r.asDouble("Sirka");
    c.MistoDelka = r.asDouble("Delka");
}

void RenameSlotPlaces() {
    // The stand-in for a missing home place has its own name in each language.
    for (Clovek& c : ChartSlots)
        if (c.MistoID == -1 && c.stat == kSeedPraha.state && c.MistoSirka == kSeedPraha.latitude &&
            c.MistoDelka == kSeedPraha.longitude)
            c.MistoNazev = kSeedPraha.name[LanguageIndex <= 2 ? LanguageIndex : 0];
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m || !m->hasField(PlaceNameField)) return;
    for (int i = 0; i < m->totalCount(); ++i) {
        const db::Record r = m->anyRecordAt(i);
        const int64_t id = r.asInt("ID");
        for (Clovek& c : ChartSlots)
            if (c.MistoID > 0 && c.MistoID == id) c.MistoNazev = r.asText(PlaceNameField);
    }
}

// The same from the row the places table stands on.
static void FillPlaceFields(Clovek& c, const db::Dataset& m) { FillPlaceFields(c, m, m.record()); }

namespace {

// A slot without a place row: no name, 0/0 and universal time; the ID is kept.
void ClearPlaceFields(Clovek& c) {
    c.stat = -1;
    c.MistoNazev.clear();
    c.MistoSirka = c.MistoDelka = 0;
}

// Place fields of a slot from the places table row of its MistoID; a MistoID
// that no row has gives no place, never the row the table happens to stand on.
void TakePlace(Clovek& c) {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    if (m->filtered()) m->setFiltered(false);
    if (m->locate("ID", db::Value(c.MistoID)))
        FillPlaceFields(c, *m);
    else
        ClearPlaceFields(c);
}

// The places row of an ID, looked for among all rows whatever the filter;
// the cursor moves only when the row is visible. False when no row has it.
bool FindPlaceRow(int id, Clovek& c) {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return false;
    if (m->locate("ID", db::Value(id))) {
        FillPlaceFields(c, *m);
        return true;
    }
    for (int i = 0; i < m->totalCount(); ++i) {
        const db::Record r = m->anyRecordAt(i);
        if (r.asInt("ID") == id) {
            FillPlaceFields(c, *m, r);
            return true;
        }
    }
    return false;
}

bool PlaceUsable(const Clovek& c) {
    return std::isfinite(c.MistoSirka) && std::isfinite(c.MistoDelka) && std::fabs(c.MistoSirka) <= 90 &&
           std::fabs(c.MistoDelka) <= 180;
}

// A local date of the years MinYear..MaxYear and a finite time of day.
bool MomentUsable(double date, double time) {
    if (!std::isfinite(date) || !std::isfinite(time)) return false;
    if (date < EncodeDate(MinYear, 1, 1) || date >= EncodeDate(MaxYear, 12, 31) + 1) return false;
    return true;
}

// Everything the chart computation takes from a slot, checked before it runs.
bool SlotComputable(const Clovek& c) {
    return PlaceUsable(c) && MomentUsable(c.Datum, c.Cas) && std::isfinite(c.Zona) && std::isfinite(c.JD);
}

// Place and moment first (the zone lookup reads the moment), then the whole slot.
bool FillMoment(Clovek& c) {
    if (!PlaceUsable(c) || !MomentUsable(c.Datum, c.Cas)) return false;
    ApplyMomentRule(c);
    return SlotComputable(c);
}

void SetStatusNotice(std::string text) {
    if (StatusNotice == text) return;
    StatusNotice = std::move(text);
    if (StatusChangedHook) StatusChangedHook();
}

// Starts the insert or the edit of a save; false when a hook refused it.
bool StartSave(db::Dataset& t, bool asNew) {
    try {
        if (asNew)
            t.insert();
        else
            t.edit();
        return true;
    } catch (const SilentAbort&) {
        return false;
    }
}

// Posts the row of a save; a refusal of a hook or of the file cancels the edit, so
// the table is never left in insert or edit state.
bool PostOrCancel(db::Dataset& t) {
    try {
        if (t.post()) return true;
    } catch (const SilentAbort&) {
    }
    t.cancel();
    return false;
}

// The partner slot holds the copy of the natal chart its section started with.
bool gPartnerIsNatalCopy = false;

void SplitNow(double& date, double& time) {
    double now = LocalNow();
    date = std::floor(now);
    time = now - date;
}

}  // namespace

bool RefuseSlotInput() {
    ShowNotice(GetPhrase(kSlotInputRefused));  // "The chart cannot be computed: ..."
    return false;
}

UniversalMoment MomentRule(int state, double date, double time) {
    UniversalMoment m;
    m.zone = ZoneOffsetAt(state, CombineStoredDateTime(date, time));
    m.jd = JulianDayOfLocal(date, time, m.zone);
    return m;
}

void ApplyMomentRule(Clovek& c) {
    const UniversalMoment m = MomentRule(c.stat, c.Datum, c.Cas);
    c.Zona = m.zone;
    c.JD = m.jd;
}

bool TakePersonPlaceAndMoment(Clovek& c, const db::Record& person) {
    // Every field of the row is read before the places table moves.
    c.ID = static_cast<int>(person.asInt("ID"));
    c.Jmeno = person.asText("Jmeno");
    c.NameKind = ChartName::Given;
    c.Sex = static_cast<Byte>(person.asInt("Sex"));
    const double stored = person.asDouble("Datum");
    if (!std::isfinite(stored)) return false;  // the codec would read it as 30.12.1899
    SplitStoredDateTime(stored, c.Datum, c.Cas);
    c.MistoID = static_cast<int>(person.asInt("Misto"));
    c.CasNeznamy = person.asBool("Necas");
    TakePlace(c);
    return FillMoment(c);
}

bool ShowPersonInChart() {
    db::Dataset* t = DB.TableOsoby.get();
    if (!t || t->isEmpty()) return false;
    const int slot = CurrentChartSlot <= kNatalSlot ? kNatalSlot : CurrentChartSlot;
    Clovek c = ChartSlots[slot];
    if (!TakePersonPlaceAndMoment(c, t->record())) return RefuseSlotInput();
    if (CurrentChartSlot <= kNatalSlot) {
        SetCheckTadyTed(false);
        CurrentChartSlot = kNatalSlot;
        EnableNatalPersonControls();
    }
    c.Dum = static_cast<Byte>(HouseSystemAtLatitude(PanelHouseIndex(slot) + 1, c.MistoSirka));
    ChartSlots[slot] = c;
    if (slot == kNatalSlot || slot == kPartnerSlot) gPartnerIsNatalCopy = false;
    ShowHouses[slot] = PanelShowsHouses(slot);
    ShowCurrentSlot();
    PersonLoaded = true;
    return true;
}

bool SetPlaceOfShownSlot() {
    db::Dataset* m = DB.TableMista.get();
    if (!m || m->isEmpty()) return false;
    const int slot = CurrentChartSlot;
    Clovek c = ChartSlots[slot];
    c.MistoID = static_cast<int>(m->asInt("ID"));
    FillPlaceFields(c, *m);
    if (!FillMoment(c)) return RefuseSlotInput();
    if (slot == kNowSlot) {
        WriteIntSetting(keys::Domov, c.MistoID);
        SetStatusNotice({});
    }
    // The polar rule holds north and south alike, also for the preferred system.
    const bool polar = !(std::fabs(c.MistoSirka) < kQuadrantHouseLatitudeLimit);
    const int wanted = polar && PanelHouseIndex(slot) <= 3 ? PolarHouseSystem() : PreferredHouseSystem();
    SetPanelHouseIndex(slot, HouseSystemAtLatitude(wanted, c.MistoSirka) - 1);
    c.Dum = static_cast<Byte>(PanelHouseIndex(slot) + 1);
    ChartSlots[slot] = c;
    ShowCurrentSlot();
    return true;
}

bool LoadEventIntoSlot4() {
    db::Dataset* e = DB.TableEvent.get();
    if (!e || e->isEmpty()) return false;
    Clovek c = ChartSlots[kTransitSlot];
    c.ID = static_cast<int>(e->asInt("ID"));
    c.Jmeno = e->asText("Nazev");
    c.NameKind = ChartName::Given;
    c.Sex = kSexNotGiven;
    const double stored = e->asDouble("Datum");
    if (!std::isfinite(stored)) return RefuseSlotInput();
    SplitStoredDateTime(stored, c.Datum, c.Cas);
    c.MistoID = static_cast<int>(e->asInt("Misto"));
    c.CasNeznamy = false;
    TakePlace(c);
    if (!FillMoment(c)) return RefuseSlotInput();  // the event's stored zone is not used
    c.Dum = static_cast<Byte>(HouseSystemAtLatitude(PanelHouseIndex(kTransitSlot) + 1, c.MistoSirka));
    ChartSlots[kTransitSlot] = c;
    ShowHouses[kTransitSlot] = PanelShowsHouses(kTransitSlot);
    ShowCurrentSlot();
    UpdateEventButtons();
    return true;
}

bool SetSlotToNow(bool homePlace) {
    Clovek c = ChartSlots[kNowSlot];
    c.ID = kNoRowId;
    SplitNow(c.Datum, c.Cas);
    c.Sex = kSexNotGiven;
    if (!MomentUsable(c.Datum, c.Cas)) return RefuseSlotInput();
    if (homePlace) {
        c.MistoID = ReadIntSetting(keys::Domov);
        const bool found = FindPlaceRow(c.MistoID, c);
        const bool usable = found && PlaceUsable(c);
        if (found && !usable) RefuseSlotInput();
        if (!usable) {
            // No dangling place ID and nothing of the previous place: Praha of the seed data.
            c.MistoID = -1;
            c.MistoNazev = kSeedPraha.name[LanguageIndex <= 2 ? LanguageIndex : 0];
            c.MistoSirka = kSeedPraha.latitude;
            c.MistoDelka = kSeedPraha.longitude;
            c.stat = kSeedPraha.state;
            c.Zona = ZoneOffsetAt(c.stat, LocalMoment(c));
        }
        SetStatusNotice(usable ? std::string() : GetPhrase(kHomePlaceMissing));
    }
    if (!PlaceUsable(c)) return RefuseSlotInput();
    // While the places or the state-rule window is open the zone stays as it was.
    if (EditorOpenFlags[3] || EditorOpenFlags[0])
        c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
    else
        ApplyMomentRule(c);
    if (!SlotComputable(c)) return RefuseSlotInput();
    c.NameKind = ChartName::HereAndNow;
    c.Jmeno = OwnChartName(c);  // "Here and now: <moment>"
    c.CasNeznamy = false;
    c.Dum = static_cast<Byte>(HouseSystemAtLatitude(PanelHouseIndex(kNowSlot) + 1, c.MistoSirka));
    if (CheckTadyTedChecked()) CurrentChartSlot = kNowSlot;
    ChartSlots[kNowSlot] = c;
    ShowCurrentSlot();
    return true;
}

bool SetTransitToNow() {
    Clovek c = ChartSlots[kTransitSlot];
    const Clovek& natal = ChartSlots[kNatalSlot];
    c.ID = 0;
    c.Sex = kFemale;
    SplitNow(c.Datum, c.Cas);
    c.CasNeznamy = false;
    CopyPlaceFields(natal, c);
    c.NameKind = ChartName::Transit;
    c.Jmeno = OwnChartName(c);  // "Transits: <natal name>"
    if (!PlaceUsable(c) || !MomentUsable(c.Datum, c.Cas)) return RefuseSlotInput();
    ApplyMomentRule(c);
    if (!SlotComputable(c)) return RefuseSlotInput();
    ChartSlots[kTransitSlot] = c;
    return true;
}

bool MakeCombinedChart() {
    const Clovek& natal = ChartSlots[kNatalSlot];
    const Clovek& p = ChartSlots[kPartnerSlot];
    Clovek n = natal;
    const double m = (natal.JD + p.JD) / 2;
    n.NameKind = ChartName::Combined;
    n.NameParts = natal.Jmeno + " - " + p.Jmeno;
    n.Jmeno = OwnChartName(n);  // "Combined chart: natal - partner"
    n.ID = kCombinedChartId;
    n.Sex = kSexNotGiven;
    LocalFromJulianDay(m, 0, n.Datum, n.Cas);
    n.CasNeznamy = false;
    n.Zona = 0;
    n.JD = m;
    n.MistoID = -1;
    n.MistoNazev.clear();
    n.MistoSirka = (natal.MistoSirka + p.MistoSirka) / 2;
    n.MistoDelka = (natal.MistoDelka + p.MistoDelka) / 2;
    n.stat = -1;
    if (!SlotComputable(n)) return RefuseSlotInput();
    SavedNatalId = natal.ID;
    ChartSlots[kNatalSlot] = n;
    CurrentChartSlot = kNatalSlot;
    ComputeChart(kNatalSlot);
    SetCheckTadyTed(false);
    ShowCurrentSlot();
    return true;
}

void MakeComposite() {
    Clovek& c = ChartSlots[kCompositeSlot];
    c.ID = kNoRowId;
    c.NameKind = ChartName::Composite;
    c.NameParts = ChartSlots[kNatalSlot].Jmeno + " - " + ChartSlots[kPartnerSlot].Jmeno;
    c.Jmeno = OwnChartName(c);  // "Composite: natal - partner"
    c.Sex = kSexNotGiven;
    c.Datum = 1;  // 31 December 1899
    c.CasNeznamy = true;
    c.Cas = c.Zona = c.JD = 0;
    c.MistoID = -1;
    c.MistoNazev.clear();
    c.MistoSirka = c.MistoDelka = 0;
    c.stat = -1;
    CurrentChartSlot = kCompositeSlot;
    // The first drawing already shows the houses as the slot's key says.
    ShowHouses[kCompositeSlot] = ReadBoolSetting(keys::UkazDomy(kCompositeSlot));
    ComputeChart(kCompositeSlot);
    SetCheckTadyTed(false);
    ShowCurrentSlot();
}

void SwapNatalPartner() {
    gPartnerIsNatalCopy = false;
    // The composite slot holds the partner meanwhile.
    CopyChartSlot(kPartnerSlot, kCompositeSlot);
    CopyChartSlot(kNatalSlot, kPartnerSlot);
    CopyChartSlot(kCompositeSlot, kNatalSlot);
    ComputeChart(kNatalSlot);
    ShowCurrentSlot();
}

bool PartnerSlotEmpty() { return ChartSlots[kPartnerSlot].ID == kNoRowId && !gPartnerIsNatalCopy; }

void StartPartnerFromNatal() {
    CopyChartSlot(kNatalSlot, kPartnerSlot);
    ChartSlots[kPartnerSlot].ID = kNoRowId;
    gPartnerIsNatalCopy = true;
}

void CopyChartSlot(int source, int destination) {
    if (source < 0 || source >= kUserSlots || destination < 0 || destination >= kUserSlots) return;
    ChartSlots[destination] = ChartSlots[source];
}

bool SaveSlotAsPerson(bool asNew, int* newId) {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return false;
    const Clovek& c = ChartSlots[CurrentChartSlot];
    if (!asNew && !t->locate("ID", db::Value(c.ID))) throw SilentAbort{};
    t->suspendNotifications();
    struct Resume {
        db::Dataset* t;
        ~Resume() { t->resumeNotifications(); }
    } resume{t};
    if (!StartSave(*t, asNew)) return false;
    t->setValue("Jmeno", c.Jmeno);
    t->setValue("Sex", static_cast<int>(c.Sex));
    t->setValue("Misto", c.MistoID);
    t->setValue("Zona", c.Zona);
    t->setValue("Necas", c.CasNeznamy);
    t->setValue("Datum", CombineStoredDateTime(c.Datum, c.Cas));
    if (!PostOrCancel(*t)) return false;
    if (!WritePostedRow(*t)) return false;
    if (newId) *newId = static_cast<int>(t->asInt("ID"));
    return true;
}

bool SaveSlotAsEvent(bool asNew) {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return false;
    const Clovek& c = ChartSlots[kTransitSlot];
    if (!asNew && !e->locate("ID", db::Value(c.ID))) throw SilentAbort{};
    if (e->filtered()) e->setFiltered(false);
    if (!asNew && !e->locate("ID", db::Value(c.ID))) throw SilentAbort{};
    if (!StartSave(*e, asNew)) return false;
    e->setValue("Nazev", c.Jmeno);
    e->setValue("Osoba", ChartSlots[kNatalSlot].ID);
    e->setValue("Misto", c.MistoID);
    e->setValue("Zona", c.Zona);
    e->setValue("Datum", CombineStoredDateTime(c.Datum, c.Cas));
    if (e->asInt("ID") == 0) {
        // One more than the largest ID in the file and in the table.
        long long maxId = 0;
        db::QueryResult r = e->connection().query("SELECT MAX(ID) FROM Event");
        if (r.ok && !r.rows.empty()) maxId = r.rows[0][0].toInt();
        for (int i = 0; i < e->recordCount(); ++i) maxId = std::max<long long>(maxId, e->recordAt(i).asInt("ID"));
        e->setValue("ID", static_cast<long long>(maxId + 1));
    }
    if (!PostOrCancel(*e)) return false;
    return WritePostedRow(*e);
}

void FilterEventsOfNatal() {
    db::Dataset* e = DB.TableEvent.get();
    if (!e) return;
    e->setFiltered(false);
    const long long natal = ChartSlots[kNatalSlot].ID;
    e->setFilter([natal](const db::Record& r) { return r.asInt("Osoba") == natal; });
    e->setFiltered(true);
    e->first();
}
