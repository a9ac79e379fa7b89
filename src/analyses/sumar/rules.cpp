// The distribution summary of a chart.
#include "analyses/sumar/rules.h"

#include <algorithm>

#include "core/Konstanty.h"

namespace sumar {

// A slot out of range gives all zeros with every flag false, so every house, horizon and meridian
// count then reads "?". Index 0 of each array is never filled. House counters are zero without
// valid houses. The horizon counters need objects 13 and 14 in the slot, and the meridian counters
// need objects 15 and 16.
Counts CountsOf(int s) {
    Counts c;
    if (s < 0 || s >= kChartSlots) return c;
    c.houses = HousesValid[s];
    c.horizonKnown = IsObjectInSlot(13, s) && IsObjectInSlot(14, s);
    c.meridianKnown = IsObjectInSlot(15, s) && IsObjectInSlot(16, s);
    for (int k = 1; k <= 3; ++k) {
        c.quality[k] = QualityCounts[s][k];
        c.houseMode[k] = c.houses ? HouseModeCounts[s][k] : 0;
    }
    for (int k = 1; k <= 4; ++k) {
        c.element[k] = ElementCounts[s][k];
        c.houseElement[k] = c.houses ? HouseElementCounts[s][k] : 0;
    }
    for (int k = 1; k <= 2; ++k) {
        c.polarity[k] = PolarityCounts[s][k];
        c.horizon[k] = c.horizonKnown ? HorizonCounts[s][k] : 0;
        c.meridian[k] = c.meridianKnown ? MeridianCounts[s][k] : 0;
    }
    return c;
}

const std::vector<Table>& SummaryTables() {
    // Built once, on the first call, as a function-local static. Cells go row by row, so each
    // table's cell count must equal columns times rows for At. The counts are 20, 20, 4 and 8, and
    // TFrmSumar's label numbering relies on them.
    static const std::vector<Table> tables = [] {
        auto caption = [](int phrase) { return Cell{phrase}; };
        auto count = [](Group g, int k) { return Cell{0, true, g, k}; };
        const Cell empty{};
        std::vector<Table> t;
        t.push_back({4, 5, {caption(132), caption(133), caption(134), caption(135),
                            empty, count(Group::Quality, 1), count(Group::Quality, 2), count(Group::Quality, 3),
                            caption(161), caption(136), caption(137), caption(138),
                            empty, count(Group::HouseMode, 1), count(Group::HouseMode, 2), count(Group::HouseMode, 3),
                            caption(139), count(Group::QualitySum, 1), count(Group::QualitySum, 2),
                            count(Group::QualitySum, 3)},
                     true});
        // The first row is the element headings after an empty corner. Each later row is a row
        // caption followed by four counts, giving 5 by 4 = 20 cells.
        Table e{5, 4, {empty, caption(144), caption(145), caption(146), caption(147), caption(132)}};
        for (int k = 1; k <= 4; ++k) e.cells.push_back(count(Group::Element, k));
        e.cells.push_back(caption(161));
        for (int k = 1; k <= 4; ++k) e.cells.push_back(count(Group::HouseElement, k));
        e.cells.push_back(caption(139));
        for (int k = 1; k <= 4; ++k) e.cells.push_back(count(Group::ElementSum, k));
        e.rowCaptions = true;
        t.push_back(e);
        t.push_back({2, 2, {caption(140), caption(141), count(Group::Polarity, 1), count(Group::Polarity, 2)}});
        t.push_back({2, 4, {caption(142), caption(143), count(Group::Horizon, 1), count(Group::Horizon, 2),
                            caption(1392), caption(1393), count(Group::Meridian, 1), count(Group::Meridian, 2)}});
        return t;
    }();
    return tables;
}

// The index is clamped to each group's range, so an index out of range reads the nearest end; for
// example, k = 5 for Quality reads quality[3]. A sum adds the house counter only when the houses
// are valid, so a sum never shows "?".
std::string CountText(const Counts& c, Group g, int k) {
    auto known = [](bool yes, int v) { return yes ? std::to_string(v) : std::string("?"); };
    const int q = std::clamp(k, 1, 3), e = std::clamp(k, 1, 4), p = std::clamp(k, 1, 2);
    switch (g) {
    case Group::Quality: return std::to_string(c.quality[q]);
    case Group::HouseMode: return known(c.houses, c.houseMode[q]);
    case Group::QualitySum: return std::to_string(c.quality[q] + (c.houses ? c.houseMode[q] : 0));
    case Group::Element: return std::to_string(c.element[e]);
    case Group::HouseElement: return known(c.houses, c.houseElement[e]);
    case Group::ElementSum: return std::to_string(c.element[e] + (c.houses ? c.houseElement[e] : 0));
    case Group::Polarity: return std::to_string(c.polarity[p]);
    case Group::Horizon: return known(c.horizonKnown, c.horizon[p]);
    case Group::Meridian: return known(c.meridianKnown, c.meridian[p]);
    }
    return {};
}

std::string CellText(const Counts& chart, const Counts* outer, Group g, int k) {
    std::string text = CountText(chart, g, k);
    if (outer) text += " - " + CountText(*outer, g, k);
    return text;
}

// Equal counts, including 0 and 0, add 1, which avoids 0/0. A zero against a non-zero count adds
// 0, and 3 against 4 adds 0.75. The nine pairs of quality, element and polarity are always
// compared, so n is never 0. For example, eight equal pairs and one pair of 3 and 4 give 8.75 / 9,
// which is 97 %.
int SimilarityPercent(const Counts& a, const Counts& b) {
    int n = 0;
    double f = 0;
    auto pair = [&](int x, int y) {
        ++n;
        f += x == y ? 1.0 : static_cast<double>(std::min(x, y)) / std::max(x, y);
    };
    for (int k = 1; k <= 3; ++k) pair(a.quality[k], b.quality[k]);
    if (a.houses && b.houses)
        for (int k = 1; k <= 3; ++k) pair(a.houseMode[k], b.houseMode[k]);
    for (int k = 1; k <= 4; ++k) pair(a.element[k], b.element[k]);
    if (a.houses && b.houses)
        for (int k = 1; k <= 4; ++k) pair(a.houseElement[k], b.houseElement[k]);
    for (int k = 1; k <= 2; ++k) pair(a.polarity[k], b.polarity[k]);
    if (a.horizonKnown && b.horizonKnown)
        for (int k = 1; k <= 2; ++k) pair(a.horizon[k], b.horizon[k]);
    if (a.meridianKnown && b.meridianKnown)
        for (int k = 1; k <= 2; ++k) pair(a.meridian[k], b.meridian[k]);
    return RoundHalfEvenInt(f / n * 100.0);
}

}  // namespace sumar
