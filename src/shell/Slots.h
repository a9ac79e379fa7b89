// Filling the chart slots from persons, places, events and the present moment,
// and writing a slot back as a person or an event.
#pragma once

struct Clovek;
namespace db { class Dataset; class Record; }

// State, name (in the column of the language, Czech where the table has none)
// and coordinates of a slot's place from a row of the places table m.
void FillPlaceFields(Clovek& c, const db::Dataset& m, const db::Record& r);
// After a language switch: each slot's place name from its place row in the
// language's name column, the stand-in for a missing home place in the
// language too; any other slot without a row keeps its name.
void RenameSlotPlaces();

// The moment rule, the one way from a local moment to universal time: zone :=
// ZoneOffsetAt(state, the local moment of the date (whole day count) and the
// time of day; 0 for a state "Stat" does not have), then jd := the Julian day
// (UT) of that local moment in that zone.
struct UniversalMoment {
    double zone = 0;
    double jd = 0;
};
UniversalMoment MomentRule(int state, double date, double time);
// The same for a slot: Zona and JD from its stat, Datum and Cas.
void ApplyMomentRule(Clovek& c);

// The fillers below return false when they refused: a coordinate or a moment that
// is not finite or out of range (latitude -90..90, longitude -180..180, years
// MinYear..MaxYear) is refused with a notice before anything is computed, and the
// slot keeps what it held.

// The notice of that refusal: "The chart cannot be computed: ...".
constexpr int kSlotInputRefused = 1521;
// Shows it; returns false, for `return RefuseSlotInput();` in a filler.
bool RefuseSlotInput();

// A row of "Osoby" into a slot record: ID, name, sex, the birth-time flag, the
// date and time of day as the codec splits the stored Datum, the place of Misto
// from the places table (its filter switched off, the table moved to that row;
// a Misto that no row has gives no place: empty name, 0/0, state -1), Zona by
// ZoneOffsetAt and JD by the moment rule. Dum is left alone. False when the
// stored moment or the place cannot be computed (the record is then partly written).
bool TakePersonPlaceAndMoment(Clovek& c, const db::Record& person);

// Current row of the persons table as the shown chart: into the natal slot or the
// shown outer slot, then shown (the slot of one person is LoadPersonToSlot).
bool ShowPersonInChart();
// Current row of the places table becomes the place of the shown slot.
bool SetPlaceOfShownSlot();
// Current row of the events table into slot 4.
bool LoadEventIntoSlot4();
// Slot 0 := the present moment (at the home place when asked). When "Domov" names
// no usable place row, the place is Praha of the seed data (no place row) and the
// status bar says that the home place is missing.
bool SetSlotToNow(bool homePlace);
// Slot 4 := the present moment at the natal place; nothing is shown.
bool SetTransitToNow();
// Combined chart of slots 2 and 3 into slot 2.
bool MakeCombinedChart();
// Composite of slots 2 and 3 into slot 1.
void MakeComposite();
// Swaps the natal and partner slots.
void SwapNatalPartner();
// The partner section starts as a copy of the natal chart under no person row
// (no save can then write over the natal person). That copy, edited or not, is
// the partner chart until a person is loaded into the natal or the partner
// slot; the partner slot is empty when it holds no person and no such copy.
bool PartnerSlotEmpty();
void StartPartnerFromNatal();
// Copies every field of one slot record into another.
void CopyChartSlot(int source, int destination);
// Writes the shown slot as an "Osoby" row; true when the row was written (newId gets its ID).
bool SaveSlotAsPerson(bool asNew, int* newId = nullptr);
// Writes slot 4 as an "Event" row; true when the row was written.
bool SaveSlotAsEvent(bool asNew);
void FilterEventsOfNatal();
