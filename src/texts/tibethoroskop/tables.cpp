/*
 * Turns a computed Chart into the two display tables of the four pillars window. NamesFromPhrases
 * reads the current language's names once into Names. PillarTable and StemTable then fill a Table
 * from the chart and those names, setting each cell's text, colour, span, alignment and heading
 * flag, so whoever draws or exports a table needs no further logic. Neither function changes the
 * chart.
 */
#include "texts/tibethoroskop/tables.h"

#include "core/Phrases.h"

namespace pillars {

Names NamesFromPhrases() {
    Names n;
    // Stems share one phrase per element: (s + 1) / 2 maps stems 1 and 2 to phrase 716 and stems 9
    // and 10 to phrase 720, so the yang and yin stems of an element get the same name and only
    // ParityColour tells them apart.
    for (int b = 1; b <= 12; ++b) n.branches[b] = GetPhrase(703 + b);
    for (int s = 1; s <= 10; ++s) n.stems[s] = GetPhrase(715 + (s + 1) / 2);
    for (int r = 1; r <= 10; ++r) n.relations[r] = GetPhrase(740 + r);
    return n;
}

Table PillarTable(const Chart& c, const Names& names) {
    Table t;
    // Rows: 0 pillar headings, 1 branch and stem captions, 2 the eight pillar values, 3 the even
    // and odd counts, 4 a heading across all columns, 5 to 10 a caption and a list of branch
    // relations each.
    t.Resize(8, 11);
    for (int k = 0; k < 4; ++k) {
        // Pillar k takes columns 2k and 2k + 1; its heading spans both, and the covered right cell
        // is still marked fixed so the whole header row is drawn as a heading.
        Cell& h = t.At(2 * k, 0);
        h.text = GetPhrase(721 + k);
        h.span = 2;
        h.fixed = true;
        t.At(2 * k + 1, 0).fixed = true;
        t.At(2 * k, 1) = Cell{GetPhrase(725), 0, 1, Align::Centre, true};
        t.At(2 * k + 1, 1) = Cell{GetPhrase(726), 0, 1, Align::Centre, true};
    }
    // A value of 0 (unset) counts as even, because 0 % 2 is 0.
    int even = 0, odd = 0;
    for (int i = 1; i <= 8; ++i) {
        const int v = c.Pillars[i];
        // Pillars[i] lands in column i - 1, so odd indices (branches) fall under caption 725 in
        // the even columns and stems fall under 726. A value out of range leaves the text empty
        // but is still coloured and counted.
        Cell& cell = t.At(i - 1, 2);
        if (i % 2)
            cell.text = v >= 1 && v <= 12 ? names.branches[v] : std::string();
        else
            cell.text = v >= 1 && v <= 10 ? names.stems[v] : std::string();
        cell.argb = ParityColour(v);
        (v % 2 ? odd : even) += 1;
    }
    // Example: branches 1, 3, 5, 7 with stems 2, 4, 6, 8 give "…: 4" in yin colour over columns 0
    // to 3 and "…: 4" in yang colour over columns 4 to 7.
    t.At(0, 3) = Cell{GetPhrase(727) + ": " + std::to_string(even), kYinColour, 4};
    t.At(4, 3) = Cell{GetPhrase(728) + ": " + std::to_string(odd), kYangColour, 4};
    t.At(0, 4) = Cell{GetPhrase(729), 0, 8, Align::Centre, true};
    // The order of this array must match the captions 730 to 735 in rows 5 to 10: triangles, five
    // steps, oppositions, two, three and one step.
    const std::string lists[6] = {ListTriangles(c, names.branches),     ListBranchRelations(c, 5, names.branches),
                                  ListOppositions(c, names.branches),   ListBranchRelations(c, 2, names.branches),
                                  ListBranchRelations(c, 3, names.branches), ListBranchRelations(c, 1, names.branches)};
    for (int r = 5; r <= 10; ++r) {
        // The caption spans columns 0 to 2 and the list spans columns 3 to 7, together filling all
        // 8 columns.
        t.At(0, r) = Cell{GetPhrase(730 + r - 5), 0, 3, Align::Leading, true};
        t.At(3, r) = Cell{lists[r - 5], 0, 5, Align::Trailing};
    }
    return t;
}

// Emits one row per hidden stem in 1..10, group by group and column by column. Only the first row
// of a group carries the group label, a group with no stems adds no row, and a chart with none
// gives a table with zero rows.
Table StemTable(const Chart& c, const Names& names) {
    struct Row {
        std::string label, stem, relation;
        int value;
    };
    std::vector<Row> rows;
    for (int g = 1; g <= 4; ++g) {
        bool first = true;
        for (int col = 1; col <= 4; ++col) {
            const int v = c.HiddenStems[g][col];
            // This skip keeps the later names.stems[v] index inside 1..10.
            if (v < 1 || v > 10) continue;
            const int r = c.StemRelations[g][col];
            Row row;
            row.label = first ? GetPhrase(751 + g) + ":" : std::string();
            row.stem = names.stems[v];
            // Shows the shifted score, for example relation 3 with RelationScores[3] = 2 gives
            // "name (2)". A relation outside 1..10 leaves this cell empty while the stem is still
            // shown.
            row.relation = r >= 1 && r <= 10 ? names.relations[r] + " (" + std::to_string(c.RelationScores[r]) + ")"
                                              : std::string();
            row.value = v;
            rows.push_back(row);
            first = false;
        }
    }
    Table t;
    // The row count is known only after the first pass, so the rows are collected first and
    // written afterwards.
    t.Resize(3, int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        t.At(0, i) = Cell{rows[i].label, 0, 1, Align::Trailing};
        t.At(1, i) = Cell{rows[i].stem, ParityColour(rows[i].value), 1, Align::Centre};
        t.At(2, i) = Cell{rows[i].relation, 0, 1, Align::Centre};
    }
    return t;
}

}  // namespace pillars
