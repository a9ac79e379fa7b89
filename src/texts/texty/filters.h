// The choice of interpretation texts for a chart: filters on the active text
// set, in the order in which the report writes what they find.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Konstanty.h"
#include "db/Dataset.h"

// The ten columns of every text set table.
extern const char* const kSetColumns[10];
// True when the table is open and has every column of a text set.
bool IsReadableTextSet(const db::Dataset& table);

// The text of a title or text column: NULL and a blob (bytes, no text) give "".
std::string TextColumn(const db::Value& v);

// One condition: the column holds one of the admitted values (a NULL holds none).
struct FilterTerm {
    std::string column;
    std::vector<int> admitted;
};

// A filter on a text set: every term must hold.
struct InterpretationFilter {
    std::vector<FilterTerm> terms;
    // The filter as an expression: "Typ=1 and (Znameni1=5 or Znameni1=0) and ...".
    std::string Text() const;
    // A predicate for the table (its columns resolved once); a column the table lacks never matches.
    db::Dataset::Predicate PredicateFor(const db::Dataset& table) const;
};

// The four filter forms. A house or sign of 0 is the value "none".
InterpretationFilter ObjectFilter(int code, int sign, int house);
InterpretationFilter CuspFilter(int cusp, int sign);
InterpretationFilter PairFilter(int kind, int code1, int sign1, int house1, int aspect, int code2, int sign2, int house2);
InterpretationFilter NatalHouseFilter(int kind, int code, int natalHouse);

// House and sign of an object in a slot, as decimal texts.
struct DZ {
    std::string dum, znameni;
};
// The object's house in its own chart and its sign, by code range (0 for a code that names nothing).
DZ ObjectHouseAndSign(int slot, int code);
// The object's house among the natal houses (outer charts), by code range.
std::string ObjectNatalHouseText(int slot, int code);

// Where the filters of a chart go: the texts are run through ApplyInterpretationFilter.
using FilterSink = std::function<void(const InterpretationFilter&)>;
// The filters of a natal chart (slots 0, 1, 2) in the report's order.
void NatalTextFilters(int slot, const FilterSink& sink);
// The filters of a partner (slot 3, kind 2) or transit chart (slot 4, kind 3) against the natal chart.
void PartnerTransitTextFilters(int slot, const FilterSink& sink);

// The entry for outer index i and natal index j of an outer slot's aspect matrix
// (rows natal, columns outer; two cusps the other way round).
const Aspekt& CrossAspect(int slot, int outer, int natal);
// True when body slot i (1..kBodySlots) holds an object shown in the slot's chart.
bool ActiveBodySlot(int slot, int i);

// Sets the filter on the table (filtering off, the filter, filtering on) and
// hands every row that passes, in table order, to the writer.
void ApplyInterpretationFilter(db::Dataset& table, const InterpretationFilter& filter,
                               const std::function<void(const std::string& titul, const std::string& vyklad)>& write);
