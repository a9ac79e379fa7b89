// The shipped garden activities of "Luna": enough of them, each in the three
// languages with flags stored as 1 and 0 that a save would accept, and the
// table as its generator writes it from the hand-written source.
#include <gtest/gtest.h>

#include <QProcess>

#include <string>

#include "db/Connection.h"

namespace {

TEST(LunarSeed, ShipsAtLeastFortyActivitiesInThreeLanguagesWithBooleanFlags) {
    db::Connection c;
    ASSERT_TRUE(c.open(ORBELUN_SEED_DIR "/lunar.dbm", db::OpenMode::ReadOnly));
    std::string flags = "Sestup";
    for (int k = 1; k <= 8; ++k) flags += ", Faze" + std::to_string(k);
    for (int k = 1; k <= 12; ++k) flags += ", M" + std::to_string(k);
    for (int k = 1; k <= 12; ++k) flags += ", Z" + std::to_string(k);
    const db::QueryResult r = c.query("SELECT Tema, TextCZ, TextSK, TextEN, " + flags + " FROM Luna");
    ASSERT_TRUE(r.ok);
    EXPECT_GE(r.rows.size(), 40u);
    for (const db::Row& row : r.rows) {
        const std::string what = row[3].toText();
        EXPECT_EQ(row[0].toInt(), 1) << what;
        for (int l = 1; l <= 3; ++l) EXPECT_FALSE(row[size_t(l)].toText().empty()) << what;
        EXPECT_GE(row[4].toInt(), 0) << what;
        EXPECT_LE(row[4].toInt(), 2) << what;
        int phases = 0, months = 0, signs = 0;
        for (size_t i = 5; i < row.size(); ++i) {
            ASSERT_TRUE(row[i].toInt() == 0 || row[i].toInt() == 1) << what;
            (i < 13 ? phases : i < 25 ? months : signs) += static_cast<int>(row[i].toInt());
        }
        EXPECT_GE(phases, 1) << what;
        EXPECT_GE(months, 1) << what;
        EXPECT_TRUE(signs == 3 || signs == 12) << what;  // one element, or any sign
    }
}

TEST(LunarSeed, TheShippedTableIsWhatItsGeneratorWrites) {
    QProcess p;
    p.start("/usr/bin/python3", {ORBELUN_SOURCE_DIR "/data/gen/lunar/generate.py", "--check"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

}  // namespace
