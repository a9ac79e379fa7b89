// A person of the persons table into a chart slot.
#include <cmath>

#include "core/Konstanty.h"
#include "core/vypocty/houses.h"
#include "people/Osoby.h"
#include "shell/Databases.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"

bool LoadPersonToSlot(int slot) {
    if (slot < 0 || slot >= kUserSlots) return false;
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t || t->isEmpty()) return false;
    Clovek c = ChartSlots[slot];
    if (!TakePersonPlaceAndMoment(c, t->record())) return RefuseSlotInput();
    // The polar rule holds north and south alike.
    c.Dum = static_cast<Byte>(std::fabs(c.MistoSirka) < kQuadrantHouseLatitudeLimit ? PreferredHouseSystem()
                                                                                    : PolarHouseSystem());
    ChartSlots[slot] = c;
    return true;
}
