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
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Zone.h"

namespace {

double LocalMoment(const Clovek& c) { return CombineStoredDateTime(c.Datum, c.Cas); }

// Writes a posted row of a cached table to its file at once.
bool WriteThrough(db::Dataset& t) {
    if (!t.cachedUpdates() || !t.UpdatesPending()) return true;
    db::ApplyResult r = t.ApplyUpdates();
    t.CommitUpdates();
    return r.ok;
}

// State, name and coordinates of a slot's place from the current row of the places table.
void FillPlaceFields(Clovek& c, const db::Dataset& m) {
    c.stat = static_cast<int>(m.asInt("Stat"));
    c.MistoNazev = m.hasField(PlaceNameField) ? m.asText(PlaceNameField) : m.asText("NazevCZ");
    c.MistoSirka = m.asDouble("Sirka");
    c.MistoDelka = m.asDouble("Delka");
}

// Place fields of a slot from the places table row of its MistoID.
void TakePlace(Clovek& c) {
    db::Dataset* m = DB.TableMista.get();
    if (!m || !m->isOpen()) return;
    if (m->filtered()) m->setFiltered(false);
    m->locate("ID", db::Value(c.MistoID));
    if (m->isEmpty()) return;
    FillPlaceFields(c, *m);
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

void SplitNow(double& date, double& time) {
    double now = LocalNow();
    date = std::floor(now);
    time = now - date;
}

}  // namespace

void ApplyMomentRule(int slot) {
    Clovek& c = ChartSlots[slot];
    c.Zona = ZoneOffsetAt(c.stat, LocalMoment(c));
    c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
}

void LoadPersonIntoSlot() {
    db::Dataset* t = DB.TableOsoby.get();
    if (!t || t->isEmpty()) return;
    if (CurrentChartSlot <= kNatalSlot) {
        MainControls.CheckTadyTed = false;
        CurrentChartSlot = kNatalSlot;
        ChartPanel& p = FramePravy[1];
        p.CasNeznamyEnabled = p.CheckDomyEnabled = p.ComboSexEnabled = true;
        p.DateEnabled = p.TimeEnabled = true;
        FrameUlozOsoby[1] = PersonButtons{};
    }
    int slot = CurrentChartSlot;
    Clovek& c = ChartSlots[slot];
    c.ID = static_cast<int>(t->asInt("ID"));
    c.Jmeno = t->asText("Jmeno");
    c.Sex = static_cast<Byte>(t->asInt("Sex"));
    SplitStoredDateTime(t->asDouble("Datum"), c.Datum, c.Cas);
    c.MistoID = static_cast<int>(t->asInt("Misto"));
    c.CasNeznamy = t->asBool("Necas");
    TakePlace(c);
    ApplyMomentRule(slot);
    const ChartPanel& panel = FramePravy[PanelOfSlot(slot)];
    c.Dum = static_cast<Byte>(panel.ComboDomyNativita + 1);
    ShowHouses[slot] = panel.CheckDomyNativita;
    ShowCurrentSlot();
    PersonLoaded = true;
}

void SetPlaceOfShownSlot() {
    db::Dataset* m = DB.TableMista.get();
    if (!m || m->isEmpty()) return;
    int slot = CurrentChartSlot;
    Clovek& c = ChartSlots[slot];
    if (slot == kNowSlot) WriteSetting("Domov", std::to_string(m->asInt("ID")));
    c.MistoID = static_cast<int>(m->asInt("ID"));
    FillPlaceFields(c, *m);
    ApplyMomentRule(slot);
    ChartPanel& panel = FramePravy[PanelOfSlot(slot)];
    // The polar rule holds north and south alike.
    if (std::fabs(c.MistoSirka) >= kQuadrantHouseLatitudeLimit && panel.ComboDomyNativita <= 3)
        panel.ComboDomyNativita = ReadIntSetting("PreferDumKruh", 5) - 1;
    else
        panel.ComboDomyNativita = ReadIntSetting("PreferDum", 1) - 1;
    if (panel.ComboDomyNativita < 0 || panel.ComboDomyNativita > 15) panel.ComboDomyNativita = 0;
    c.Dum = static_cast<Byte>(panel.ComboDomyNativita + 1);
    ShowCurrentSlot();
}

void LoadEventIntoSlot4() {
    db::Dataset* e = DB.TableEvent.get();
    if (!e || e->isEmpty()) return;
    Clovek& c = ChartSlots[kTransitSlot];
    c.ID = static_cast<int>(e->asInt("ID"));
    c.Jmeno = e->asText("Nazev");
    c.Sex = 2;
    SplitStoredDateTime(e->asDouble("Datum"), c.Datum, c.Cas);
    c.MistoID = static_cast<int>(e->asInt("Misto"));
    c.CasNeznamy = false;
    TakePlace(c);
    ApplyMomentRule(kTransitSlot);  // the event's stored zone is not used
    c.Dum = static_cast<Byte>(FramePravy[3].ComboDomyNativita + 1);
    ShowHouses[kTransitSlot] = FramePravy[3].CheckDomyNativita;
    ShowCurrentSlot();
    UpdateEventButtons();
}

void SetSlotToNow(bool homePlace) {
    if (MainControls.CheckTadyTed) CurrentChartSlot = kNowSlot;
    Clovek& c = ChartSlots[kNowSlot];
    c.ID = -1;
    SplitNow(c.Datum, c.Cas);
    c.Jmeno = GetPhrase(364) + ": " + FormatDateTimeShort(c.Datum, c.Cas);  // "Here and now: ..."
    c.Sex = 2;
    if (homePlace) {
        c.MistoID = ReadIntSetting("Domov", 479);
        db::Dataset* m = DB.TableMista.get();
        if (m && m->locate("ID", db::Value(c.MistoID))) FillPlaceFields(c, *m);
    }
    // While the places or the state-rule window is open the zone stays as it was.
    if (!EditorOpenFlags[3] && !EditorOpenFlags[0]) c.Zona = ZoneOffsetAt(c.stat, LocalMoment(c));
    c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
    c.CasNeznamy = false;
    c.Dum = static_cast<Byte>(FramePravy[1].ComboDomyNativita + 1);
    ShowCurrentSlot();
}

void SetTransitToNow() {
    Clovek& c = ChartSlots[kTransitSlot];
    const Clovek& natal = ChartSlots[kNatalSlot];
    c.ID = 0;
    c.Sex = 0;
    SplitNow(c.Datum, c.Cas);
    c.CasNeznamy = false;
    c.Dum = natal.Dum;
    c.MistoID = natal.MistoID;
    c.MistoNazev = natal.MistoNazev;
    c.MistoSirka = natal.MistoSirka;
    c.MistoDelka = natal.MistoDelka;
    c.stat = natal.stat;
    c.Jmeno = GetPhrase(534) + ": " + natal.Jmeno;  // "Transits: <natal name>"
    c.Zona = c.stat < 0 ? 0 : ZoneOffsetAt(c.stat, LocalMoment(c));
    c.JD = JulianDayOfLocal(c.Datum, c.Cas, c.Zona);
}

void MakeCombinedChart() {
    Clovek& n = ChartSlots[kNatalSlot];
    const Clovek& p = ChartSlots[kPartnerSlot];
    SavedNatalId = n.ID;
    double m = (n.JD + p.JD) / 2;
    n.Jmeno = GetPhrase(95) + ": " + n.Jmeno + " - " + p.Jmeno;  // "Combined chart: ..."
    n.ID = -2;
    n.Sex = 2;
    LocalFromJulianDay(m, 0, n.Datum, n.Cas);
    n.CasNeznamy = false;
    n.Zona = 0;
    n.JD = m;
    n.MistoID = -1;
    n.MistoNazev.clear();
    n.MistoSirka = (n.MistoSirka + p.MistoSirka) / 2;
    n.MistoDelka = (n.MistoDelka + p.MistoDelka) / 2;
    n.stat = -1;
    CurrentChartSlot = kNatalSlot;
    ComputeChart(kNatalSlot);
    MainControls.CheckTadyTed = false;
    ShowCurrentSlot();
}

void MakeComposite() {
    Clovek& c = ChartSlots[kCompositeSlot];
    c.ID = -1;
    c.Jmeno = GetPhrase(96) + ": " + ChartSlots[kNatalSlot].Jmeno + " - " +  // "Composite: ..."
              ChartSlots[kPartnerSlot].Jmeno;
    c.Sex = 2;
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
    MainControls.CheckTadyTed = false;
    ShowCurrentSlot();
}

void SwapNatalPartner() {
    // The composite slot holds the partner meanwhile.
    CopyChartSlot(kPartnerSlot, kCompositeSlot);
    CopyChartSlot(kNatalSlot, kPartnerSlot);
    CopyChartSlot(kCompositeSlot, kNatalSlot);
    ComputeChart(kNatalSlot);
    ShowCurrentSlot();
}

void CopyChartSlot(int source, int destination) {
    if (source < 0 || source >= kUserSlots || destination < 0 || destination >= kUserSlots) return;
    ChartSlots[destination] = ChartSlots[source];
}

bool SaveSlotAsPerson(bool asNew, int* newId) {
    db::Dataset* t = DB.TableOsoby.get();
    if (!t || !t->isOpen()) return false;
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
    if (!WriteThrough(*t)) return false;
    if (newId) *newId = static_cast<int>(t->asInt("ID"));
    return true;
}

bool SaveSlotAsEvent(bool asNew) {
    db::Dataset* e = DB.TableEvent.get();
    if (!e || !e->isOpen()) return false;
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
    return WriteThrough(*e);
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
