// The drop-down lists of the main window's selectors are as wide as their widest items.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <memory>
#include <vector>

#include "shell/hlavni/widgets.h"

namespace {

// The width one list needs when measured alone.
int WidthAlone(const QStringList& items, const QFont& font) {
    QComboBox c;
    c.addItems(items);
    c.view()->setFont(font);
    FitListToItems(&c);
    return c.view()->minimumWidth();
}

TEST(FitListsToItems, EachListTakesItsOwnWidestItemWhenListsAreMeasuredTogether) {
    const QStringList houses = {QStringLiteral("Placidus"), QStringLiteral("Koch"), QStringLiteral("Regiomontanus")};
    const QStringList longer = {QStringLiteral("Placidus"), QStringLiteral("Koch"),
                                QStringLiteral("Regiomontanus with a much longer name")};
    const QStringList sameCount = {QStringLiteral("Placidus"), QStringLiteral("Koch"), QStringLiteral("Campanus")};
    QFont big = QComboBox().view()->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    const QFont normal = QComboBox().view()->font();
    struct Case {
        QStringList items;
        QFont font;
    };
    // Same lists side by side, then lists that differ from the one before in one item or in font.
    const std::vector<Case> cases = {{houses, normal},    {houses, normal}, {longer, normal}, {houses, normal},
                                     {houses, big},       {houses, normal}, {sameCount, normal},
                                     {QStringList{}, normal}, {houses, normal}};
    std::vector<std::unique_ptr<QComboBox>> combos;
    for (const Case& c : cases) {
        combos.push_back(std::make_unique<QComboBox>());
        combos.back()->addItems(c.items);
        combos.back()->view()->setFont(c.font);
    }
    FitListsToItems({combos[0].get(), combos[1].get(), combos[2].get(), combos[3].get(), combos[4].get(),
                     combos[5].get(), combos[6].get(), combos[7].get(), combos[8].get()});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combos[i]->view()->minimumWidth(), WidthAlone(cases[i].items, cases[i].font));
    }
    // The cases differ where they should, or the table would prove nothing.
    EXPECT_GT(combos[2]->view()->minimumWidth(), combos[0]->view()->minimumWidth());
    EXPECT_GT(combos[4]->view()->minimumWidth(), combos[0]->view()->minimumWidth());
    EXPECT_NE(combos[6]->view()->minimumWidth(), combos[0]->view()->minimumWidth());
}

}  // namespace
