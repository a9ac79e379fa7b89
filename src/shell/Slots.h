// Filling the chart slots from persons, places, events and the present moment,
// and writing a slot back as a person or an event.
#pragma once

// Sets Zona by ZoneOffsetAt and JD by the moment rule.
void ApplyMomentRule(int slot);

// Current row of the persons table into the natal slot or the shown outer slot.
void LoadPersonIntoSlot();
// Current row of the places table becomes the place of the shown slot.
void SetPlaceOfShownSlot();
// Current row of the events table into slot 4.
void LoadEventIntoSlot4();
// Slot 0 := the present moment (at the home place when asked).
void SetSlotToNow(bool homePlace);
// Slot 4 := the present moment at the natal place; nothing is shown.
void SetTransitToNow();
// Combined chart of slots 2 and 3 into slot 2.
void MakeCombinedChart();
// Composite of slots 2 and 3 into slot 1.
void MakeComposite();
// Swaps the natal and partner slots.
void SwapNatalPartner();
// Copies every field of one slot record into another.
void CopyChartSlot(int source, int destination);
// Writes the shown slot as an "Osoby" row; true when the row was written (newId gets its ID).
bool SaveSlotAsPerson(bool asNew, int* newId = nullptr);
// Writes slot 4 as an "Event" row; true when the row was written.
bool SaveSlotAsEvent(bool asNew);
void FilterEventsOfNatal();
