// The shipped texts: every written kind complete in the three sets, in its
// length, with its own sentences; no key twice, no aspect that cannot occur; and
// for a few hundred computed charts a text for every planet and texts for the
// partner and transit charts.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "texts/support/texts_fixture.h"
#include "texts/texty/filters.h"
#include "texts/tools/coverage.h"

namespace {

using textstest::TextsTest;

class SeedTexts : public TextsTest {};

// The kinds of text the sets are written for and the keys of each
// (Typ, Planeta1, Znameni1, Dum1, Aspekt, Planeta2, Znameni2, Dum2).
using Key = std::array<int64_t, 8>;

struct Kind {
    const char* name;
    int minWords, maxWords;
    std::vector<Key> keys;
};

// Mercury is never more than 28 degrees from the Sun, Venus never more than 47:
// with the shipped orbs the Sun forms only the conjunction with either, and
// Mercury and Venus only the conjunction and the sextile.
bool NatalAspectCanOccur(int64_t a, int64_t b, int64_t aspect) {
    if ((a == 1 && (b == 3 || b == 4))) return aspect == 1;
    if (a == 3 && b == 4) return aspect == 1 || aspect == 2;
    return true;
}

std::vector<Kind> WrittenKinds() {
    const std::vector<int64_t> single{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17};
    const std::vector<int64_t> pairs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15};
    std::vector<Kind> kinds{{"natal-sign", 60, 120, {}},     {"natal-house", 60, 120, {}},
                            {"cusp-sign", 60, 120, {}},      {"natal-aspect", 60, 120, {}},
                            {"partner-house", 40, 90, {}},   {"partner-aspect", 40, 90, {}},
                            {"transit-house", 40, 90, {}},   {"transit-aspect", 40, 90, {}}};
    for (int64_t p : single)
        for (int64_t n = 1; n <= 12; ++n) {
            kinds[0].keys.push_back({1, p, n, 0, 0, 0, 0, 0});
            kinds[1].keys.push_back({1, p, 0, n, 0, 0, 0, 0});
        }
    for (int64_t c = 31; c <= 42; ++c)
        for (int64_t z = 1; z <= 12; ++z) kinds[2].keys.push_back({1, c, z, 0, 0, 0, 0, 0});
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j)
            for (int64_t a = 1; a <= 5; ++a)
                if (NatalAspectCanOccur(pairs[i], pairs[j], a)) kinds[3].keys.push_back({1, pairs[i], 0, 0, a, pairs[j], 0, 0});
    for (int64_t typ : {2, 3}) {
        Kind& house = kinds[typ == 2 ? 4 : 6];
        Kind& aspect = kinds[typ == 2 ? 5 : 7];
        for (int64_t p = 1; p <= 11; ++p)
            for (int64_t d = 1; d <= 12; ++d) house.keys.push_back({typ, p, 0, 0, 0, 0, 0, d});
        for (int64_t p = 1; p <= 11; ++p)
            for (int64_t n : pairs)
                for (int64_t a = 1; a <= 5; ++a) aspect.keys.push_back({typ, p, 0, 0, a, n, 0, 0});
    }
    return kinds;
}

// Words: runs of non-blank characters holding a letter or a digit (a dash is no word).
int Words(const std::string& text) {
    int n = 0;
    bool counted = false;
    for (unsigned char c : text) {
        if (std::isspace(c)) {
            counted = false;
            continue;
        }
        if (!counted && (std::isalnum(c) || (c >= 0x80 && c != 0xE2))) {
            ++n;
            counted = true;
        }
    }
    return n;
}

// The sentences of a text: split after . ! ? where the next word begins with a
// capital letter or the text ends ("v 7. domě" stays one sentence).
std::vector<std::string> Sentences(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        cur += text[i];
        if (!std::strchr(".!?", text[i])) continue;
        size_t k = i + 1;
        while (k < text.size() && text[k] == ' ') ++k;
        const bool end = k >= text.size();
        bool capital = false;
        if (!end) {
            const QString next = QString::fromUtf8(text.substr(k, 4).c_str());
            capital = !next.isEmpty() && next[0].isUpper();
        }
        if (!end && !capital) continue;
        const std::string t = QString::fromUtf8(cur.c_str()).trimmed().toLower().toStdString();
        if (!t.empty()) out.push_back(t);
        cur.clear();
    }
    const std::string t = QString::fromUtf8(cur.c_str()).trimmed().toLower().toStdString();
    if (!t.empty()) out.push_back(t);
    return out;
}

// The kinds whose rows must not open alike, and the largest share of a set's
// rows of the kind that may open with one word ("Tranzitní Slunce ve vašem
// 1. domě …", "Tranzitní Měsíc ve vašem 2. domě …" read as one frame).
struct Opening {
    const char* kind;
    double most;
};
const Opening kOpenings[] = {{"transit-house", 0.25}};

std::string FirstWord(const std::string& text) {
    const QString t = QString::fromUtf8(text.c_str()).trimmed();
    return t.left(t.indexOf(QLatin1Char(' '))).toLower().toStdString();
}

TEST_F(SeedTexts, WrittenKindsAreCompleteDistinctAndAlikeInTheThreeSets) {
    std::map<std::string, std::set<Key>> keysOfSet;
    for (const char* set : {"AstroCZ", "AstroSK", "AstroEN"}) {
        SCOPED_TRACE(set);
        OpenSet(set);
        db::Dataset& t = *DB.Astro();
        std::map<Key, std::pair<std::string, std::string>> rows;
        for (int r = 0; r < t.recordCount(); ++r) {
            const db::Record rec = t.recordAt(r);
            Key key;
            for (int c = 0; c < 8; ++c) key[size_t(c)] = rec.asInt(kSetColumns[c]);
            EXPECT_TRUE(rows.emplace(key, std::make_pair(rec.asText("Titul"), rec.asText("Vyklad"))).second)
                << "key twice at row " << r;
            keysOfSet[set].insert(key);
            // No natal aspect that no chart can have.
            if (key[0] == 1 && key[4] != 0 && key[5] <= 42)
                EXPECT_TRUE(NatalAspectCanOccur(key[1], key[5], key[4]))
                    << "impossible aspect " << key[4] << " of " << key[1] << " and " << key[5];
        }
        // Every key of every kind, in its length; sentences of those rows.
        std::map<std::string, std::set<std::string>> rowsOfSentence;  // sentence -> titles
        std::map<std::string, std::map<std::string, int>> openings;   // kind -> first word -> rows
        long sentences = 0;
        for (const Kind& kind : WrittenKinds()) {
            for (const Key& key : kind.keys) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(key[1]) + "/" + std::to_string(key[2]) +
                             "/" + std::to_string(key[3]) + "/" + std::to_string(key[4]) + "/" +
                             std::to_string(key[5]) + "/" + std::to_string(key[7]));
                const auto row = rows.find(key);
                if (row == rows.end()) {
                    ADD_FAILURE() << "no text";
                    continue;
                }
                const auto& [title, text] = row->second;
                ++openings[kind.name][FirstWord(text)];
                EXPECT_FALSE(QString::fromUtf8(title.c_str()).trimmed().isEmpty());
                const int words = Words(text);
                EXPECT_GE(words, kind.minWords) << title;
                EXPECT_LE(words, kind.maxWords) << title;
                for (const std::string& s : Sentences(text)) {
                    ++sentences;
                    rowsOfSentence[s].insert(title);
                }
            }
        }
        long repeated = 0;
        std::string examples;
        for (const auto& [s, titles] : rowsOfSentence)
            if (titles.size() > 1) {
                repeated += long(titles.size());
                if (examples.size() < 600) examples += "\n  \"" + s + "\" in " + *titles.begin() + ", " + *titles.rbegin();
            }
        if (sentences > 0) EXPECT_LT(double(repeated) / double(sentences), 0.03) << examples;
        for (const Opening& o : kOpenings) {
            int rowsOfKind = 0;
            for (const auto& [word, n] : openings[o.kind]) rowsOfKind += n;
            for (const auto& [word, n] : openings[o.kind])
                EXPECT_LE(n, o.most * rowsOfKind) << o.kind << ": " << n << " of " << rowsOfKind << " rows open with \"" << word << "\"";
        }
    }
    EXPECT_EQ(keysOfSet["AstroCZ"], keysOfSet["AstroEN"]);
    EXPECT_EQ(keysOfSet["AstroSK"], keysOfSet["AstroEN"]);
}

// The slips an editor finds by rule, in one language's text or title: what
// they are and where the first stands, or empty.
struct Slip {
    const char* what;
    QRegularExpression rule;
};

std::vector<Slip> SlipsOf(const std::string& language) {
    static const QString consonants = QStringLiteral("bcčdďfghjklmnňpqrřsštťvwxzž");
    if (language == "cz")
        return {
            // "ke, ze, ve, se" before the consonants that call for them ("s sebou" is right).
            {"k unvocalised", QRegularExpression("(?<!\\w)[kK] (?:[kgKG]|[szšžSZŠŽ][" + consonants + "]|[vV]š)",
                                                 QRegularExpression::UseUnicodePropertiesOption)},
            {"z/s unvocalised", QRegularExpression("(?<!\\w)[zZsS] (?!sebou)(?:[szšžSZŠŽ]|[vV]š)",
                                                   QRegularExpression::UseUnicodePropertiesOption)},
            {"v unvocalised", QRegularExpression("(?<!\\w)[vV] (?:[vfVF]|(?:dv|čt|tř|šk|sk|st|sp|sl|sv|sm|zd|zn|zl|zp)\\w)",
                                                 QRegularExpression::UseUnicodePropertiesOption |
                                                     QRegularExpression::CaseInsensitiveOption)},
            {"node in capitals mid-sentence", QRegularExpression("[^.!?\\s]\\s+(?:Severn|Jižn)\\w* uz",
                                                                 QRegularExpression::UseUnicodePropertiesOption)},
            {"psychomatrix misspelt", QRegularExpression("psychomati", QRegularExpression::CaseInsensitiveOption)},
        };
    if (language == "sk")
        return {
            {"\"v 4. dome\" for \"vo\"", QRegularExpression("(?<!\\w)[vV] (?:4\\.|štvrt)",
                                                           QRegularExpression::UseUnicodePropertiesOption)},
            {"node in capitals mid-sentence", QRegularExpression("[^.!?\\s]\\s+(?:Severn|Južn)\\w* uz",
                                                                 QRegularExpression::UseUnicodePropertiesOption)},
            {"psychomatrix misspelt", QRegularExpression("psychomati", QRegularExpression::CaseInsensitiveOption)},
            {"Czech letter", QRegularExpression("[ěůřĚŮŘ]")},
        };
    return {};
}

std::string FirstSlip(const std::string& language, const std::string& text) {
    const QString t = QString::fromUtf8(text.c_str());
    for (const Slip& slip : SlipsOf(language)) {
        const QRegularExpressionMatch m = slip.rule.match(t);
        if (m.hasMatch()) return std::string(slip.what) + " at \"" + t.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 50).toStdString() + "\"";
    }
    return {};
}

TEST(SeedTextSlips, TheRulesFindTheSlipsAndPassTheRightForms) {
    struct Case {
        const char* language;
        const char* text;
        bool slip;
    };
    const Case cases[] = {
        {"cz", "sklon k zbytečným obavám", true},  {"cz", "sklon ke zbytečným obavám", false},
        {"cz", "tíhnete k všední práci", true},    {"cz", "k vlastnímu cíli", false},
        {"cz", "z všedního dne", true},            {"cz", "z přátelství", false},
        {"cz", "jednáte s šarmem", true},          {"cz", "vezměte si to s sebou", false},
        {"cz", "pracujete v dvojicích", true},     {"cz", "v mnoha oblastech", false},
        {"cz", "v konjunkci se Severním uzlem", true}, {"cz", "Se severním uzlem. Severní uzel ukazuje", false},
        {"cz", "Jednička v psychomatici", true},   {"cz", "Jednička v psychomatrixu", false},
        {"sk", "S Marsom v 4. dome", true},        {"sk", "S Marsom vo 4. dome", false},
        {"sk", "v štvrtom dome", true},            {"sk", "v 14. dni", false},
        {"sk", "Keď je Severný uzol v sextile", true}, {"sk", "Severný uzol v Baranovi", false},
        {"sk", "na mnoho rokov rozněžňuje", true}, {"sk", "Riadky psychomatrixu", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!FirstSlip(c.language, c.text).empty(), c.slip) << c.language << ": " << c.text;
}

// No slip of the rules above in any astro row, numerology row or phrase, and
// every key says its text in the same number of sentences in the three sets.
TEST_F(SeedTexts, NoSlipFoundByRuleAndTheSameSentencesInEveryLanguage) {
    std::map<Key, std::map<std::string, size_t>> sentencesOfKey;  // key -> set -> sentences
    for (const auto& [set, language] : {std::pair{"AstroCZ", "cz"}, {"AstroSK", "sk"}, {"AstroEN", "en"}}) {
        OpenSet(set);
        db::Dataset& t = *DB.Astro();
        for (int r = 0; r < t.recordCount(); ++r) {
            const db::Record rec = t.recordAt(r);
            Key key;
            for (int c = 0; c < 8; ++c) key[size_t(c)] = rec.asInt(kSetColumns[c]);
            for (const char* column : {"Titul", "Vyklad"})
                EXPECT_EQ(FirstSlip(language, rec.asText(column)), "") << set << " " << rec.asText("Titul");
            sentencesOfKey[key][set] = Sentences(rec.asText("Vyklad")).size();
        }
    }
    for (const auto& [key, counts] : sentencesOfKey) {
        ASSERT_EQ(counts.size(), 3u);
        EXPECT_TRUE(counts.at("AstroCZ") == counts.at("AstroEN") && counts.at("AstroSK") == counts.at("AstroEN"))
            << key[0] << "/" << key[1] << "/" << key[2] << "/" << key[3] << "/" << key[4] << "/" << key[5] << "/"
            << key[7] << ": " << counts.at("AstroCZ") << " " << counts.at("AstroSK") << " " << counts.at("AstroEN");
    }
    db::Dataset& n = *DB.TableNumera;
    for (int r = 0; r < n.recordCount(); ++r) {
        const db::Record rec = n.recordAt(r);
        for (const char* c : {"TitulCZ", "TextCZ"}) EXPECT_EQ(FirstSlip("cz", rec.asText(c)), "") << rec.asText("TitulEN");
        for (const char* c : {"TitulSK", "TextSK"}) EXPECT_EQ(FirstSlip("sk", rec.asText(c)), "") << rec.asText("TitulEN");
        const size_t en = Sentences(rec.asText("TextEn")).size();
        EXPECT_EQ(Sentences(rec.asText("TextCZ")).size(), en) << rec.asText("TitulEN");
        EXPECT_EQ(Sentences(rec.asText("TextSK")).size(), en) << rec.asText("TitulEN");
    }
    const db::QueryResult phrases = DB.program.query("SELECT ID, CZ, SK FROM Fraze");
    ASSERT_TRUE(phrases.ok);
    for (const auto& row : phrases.rows) {
        EXPECT_EQ(FirstSlip("cz", row[1].toText()), "") << "phrase " << row[0].toText();
        EXPECT_EQ(FirstSlip("sk", row[2].toText()), "") << "phrase " << row[0].toText();
    }
    // The Czech user's guide and tips, read by the same users.
    for (const char* doc : {"manual.cz.md", "tips.cz.txt"}) {
        QFile f(QStringLiteral(ORBELUN_SOURCE_DIR "/data/docs/") + QString::fromLatin1(doc));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << doc;
        EXPECT_EQ(FirstSlip("cz", QString::fromUtf8(f.readAll()).toStdString()), "") << doc;
    }
}

// Words that a text of a kind must not use, by language: the other person of a
// relationship named by the masculine noun "partner" (the partner, natal and
// transit rows speak of "protějšek", "proťajšok", "vztah", "ti, které milujete";
// "partnerství" and "partnerský" are no person), and a transit Sun in a house
// tied to the birthday or the natal Sun, which holds only when the natal Sun
// stands near the Ascendant.
std::string FirstMatch(const QRegularExpression& rule, const std::string& text) {
    const QString t = QString::fromUtf8(text.c_str());
    const QRegularExpressionMatch m = rule.match(t);
    if (!m.hasMatch()) return {};
    return "\"" + t.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 50).toStdString() + "\"";
}

QRegularExpression PartnerAsAMan(const std::string& language) {
    const auto options = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;
    // "partner/partnerka" stays possible where nothing else reads well.
    if (language == "cz")
        return QRegularExpression(
            "(?<!\\w)partne(?:ři|r(?:a|ovi|em|e|ů|ům|y|ech|ův|ova|ovo|ovy|ovu|ových|ovým|ovou|ovými)?)(?!\\w)(?!\\s*/\\s*partner)",
            options);
    if (language == "sk")
        return QRegularExpression(
            "(?<!\\w)partner(?:a|ovi|om|e|i|ov|mi|och|ove|ovej|ovo|ovu|ovho|ovom|ových|ovým|ovými|ova)?(?!\\w)(?!\\s*/\\s*partner)",
            options);
    return QRegularExpression("(?!)");
}

QRegularExpression SunTiedToTheBirthday(const std::string& language) {
    const auto options = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;
    if (language == "cz") return QRegularExpression("narozenin|rodn\\w* Slun|slunečn\\w* rok|osobní\\w* rok", options);
    if (language == "sk") return QRegularExpression("narodenín|narodenin|rodn\\w* Sln|slnečn\\w* rok|osobn\\w* rok", options);
    return QRegularExpression("birthday|birth Sun|natal Sun|solar year|personal year", options);
}

TEST(SeedTextWords, TheRulesFindThePartnerAsAManAndTheBirthdaySun) {
    struct Case {
        const char* language;
        const char* text;
        bool partnerAsAMan, birthday;
    };
    const Case cases[] = {
        {"cz", "S Měsícem v 7. domě potřebujete partnera.", true, false},
        {"cz", "chladnost partnera vás raní", true, false},
        {"cz", "Partner může chtít víc", true, false},
        {"cz", "sport s partnerem", true, false},
        {"cz", "závislost na partnerovi", true, false},
        {"cz", "jsou v centru dění partneři a druzí lidé", true, false},
        {"cz", "přitahujete příjemné partnery", true, false},
        {"cz", "partnerovy peníze", true, false},
        {"cz", "dům partnerství a partnerský vztah", false, false},
        {"cz", "Protějšek vás vidí jasně", false, false},
        {"cz", "partner/partnerka", false, false},
        {"cz", "přibližně kolem narozenin", false, true},
        {"cz", "stojí naproti vašemu rodnému Slunci", false, true},
        {"cz", "nejnižší bod vašeho slunečního roku", false, true},
        {"cz", "svůj roční oběh vašimi domy", false, false},
        {"sk", "Domov radi zdieľate s partnerom.", true, false},
        {"sk", "od partnera čakať poriadok", true, false},
        {"sk", "sú partneri priami", true, false},
        {"sk", "žiť cez partnerov", true, false},
        {"sk", "sa partnerstvo skončí", false, false},
        {"sk", "partnerská zhoda", false, false},
        {"sk", "Proťajšok môže chcieť", false, false},
        {"sk", "približne okolo narodenín", false, true},
        {"sk", "stojí oproti vášmu rodnému Slnku", false, true},
        {"sk", "najvyšší bod vášho slnečného roka", false, true},
        {"sk", "svoj ročný obeh vašimi domami", false, false},
        {"en", "Your partner sees you clearly", false, false},
        {"en", "opens your personal year, roughly around your birthday", false, true},
        {"en", "stands opposite your birth Sun", false, true},
        {"en", "the high point of your solar year", false, true},
        {"en", "the highest point of its yearly round through your chart", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!FirstMatch(PartnerAsAMan(c.language), c.text).empty(), c.partnerAsAMan) << c.language << ": " << c.text;
        EXPECT_EQ(!FirstMatch(SunTiedToTheBirthday(c.language), c.text).empty(), c.birthday) << c.language << ": " << c.text;
    }
}

// Natal, partner and transit rows speak of the other person without assuming a
// man; a transit Sun's house text holds for any natal chart.
TEST_F(SeedTexts, ThePartnerIsNoManAndTheTransitSunNoBirthday) {
    for (const auto& [set, language] : {std::pair{"AstroCZ", "cz"}, {"AstroSK", "sk"}, {"AstroEN", "en"}}) {
        OpenSet(set);
        const QRegularExpression partner = PartnerAsAMan(language);
        const QRegularExpression birthday = SunTiedToTheBirthday(language);
        db::Dataset& t = *DB.Astro();
        int transitSunHouses = 0;
        for (int r = 0; r < t.recordCount(); ++r) {
            const db::Record rec = t.recordAt(r);
            const int64_t typ = rec.asInt("Typ");
            if (typ < 1 || typ > 3) continue;
            for (const char* column : {"Titul", "Vyklad"})
                EXPECT_EQ(FirstMatch(partner, rec.asText(column)), "") << set << " " << rec.asText("Titul");
            if (typ == 3 && rec.asInt("Planeta1") == 1 && rec.asInt("Aspekt") == 0 && rec.asInt("Dum2") != 0) {
                ++transitSunHouses;
                EXPECT_EQ(FirstMatch(birthday, rec.asText("Vyklad")), "") << set << " " << rec.asText("Titul");
            }
        }
        EXPECT_EQ(transitSunHouses, 12) << set;
    }
}

TEST_F(SeedTexts, NumerologyRowsAreOnceEachAndNothingEmpty) {
    db::Dataset& n = *DB.TableNumera;
    EXPECT_EQ(n.recordCount(), 99);
    std::set<std::tuple<int64_t, int64_t, int64_t>> keys;
    for (int r = 0; r < n.recordCount(); ++r) {
        const db::Record rec = n.recordAt(r);
        const int64_t typ = rec.asInt("Typ");
        EXPECT_TRUE(keys.insert({typ, rec.asInt("Cislo"), typ == 1 ? 0 : rec.asInt("Krat")}).second);
        for (const char* c : {"TitulCZ", "TitulSK", "TitulEN", "TextCZ", "TextSK", "TextEn"}) EXPECT_FALSE(rec.asText(c).empty());
        // The life number heads the numerology report: as full as the other numerology texts.
        if (typ == 1)
            for (const char* c : {"TextCZ", "TextSK", "TextEn"}) {
                EXPECT_GE(Words(rec.asText(c)), 60) << c << " life number " << rec.asInt("Cislo");
                EXPECT_LE(Words(rec.asText(c)), 100) << c << " life number " << rec.asInt("Cislo");
            }
    }
    // Every digit at every count 0..9, each text its own: no sentence of a digit text in another row.
    for (int64_t d = 1; d <= 9; ++d)
        for (int64_t k = 0; k <= 9; ++k) EXPECT_TRUE(keys.count({2, d, k})) << "digit " << d << " count " << k;
    for (const char* column : {"TextCZ", "TextSK", "TextEn"}) {
        std::map<std::string, int> rowsOfSentence;
        for (int r = 0; r < n.recordCount(); ++r)
            if (n.recordAt(r).asInt("Typ") == 2)
                for (const std::string& sentence : Sentences(n.recordAt(r).asText(column))) ++rowsOfSentence[sentence];
        for (const auto& [sentence, count] : rowsOfSentence) EXPECT_EQ(count, 1) << column << ": " << sentence;
    }
    EXPECT_EQ(DB.TableKelt->recordCount(), 21);
}

// The degree symbolism of system 1: every shipped degree in the three
// languages, two to four sentences each, no sentence in two degrees; systems 2
// and 3 ship empty.
TEST_F(SeedTexts, DegreeSymbolismHasItsOwnSentencesInThreeLanguages) {
    db::Dataset& s = *DB.TableSymbol;
    ASSERT_GT(s.recordCount(), 0);
    std::set<std::pair<int64_t, int64_t>> keys;
    std::map<std::string, std::map<std::string, int64_t>> degreeOfSentence;  // column -> sentence -> degree
    for (int r = 0; r < s.recordCount(); ++r) {
        const db::Record rec = s.recordAt(r);
        const int64_t typ = rec.asInt("Typ"), uhel = rec.asInt("Uhel");
        EXPECT_EQ(typ, 1) << "degree " << uhel;
        EXPECT_TRUE(uhel >= 0 && uhel < 360) << uhel;
        EXPECT_TRUE(keys.insert({typ, uhel}).second) << "degree " << uhel << " twice";
        for (const char* c : {"NoteCZ", "NoteSK", "NoteEN"}) {
            const std::vector<std::string> sentences = Sentences(rec.asText(c));
            EXPECT_GE(sentences.size(), 2u) << c << " degree " << uhel;
            EXPECT_LE(sentences.size(), 4u) << c << " degree " << uhel;
            for (const std::string& sentence : sentences) {
                auto [it, fresh] = degreeOfSentence[c].emplace(sentence, uhel);
                EXPECT_TRUE(fresh) << c << " degrees " << it->second << " and " << uhel << ": " << sentence;
            }
        }
    }
    // The first degree of Aries stands in every language.
    EXPECT_TRUE(keys.count({1, 0}));
}

TEST_F(SeedTexts, ComputedChartsFindTheirTexts) {
    db::Connection personal;
    ASSERT_TRUE(personal.open(home->path() + "/seed/personal.dbm", db::OpenMode::ReadOnly));
    ASSERT_TRUE(LoadOrbTable(&personal));
    LoadSignRulers();
    ChooseBodies(10);
    CountBodies();
    for (auto& s : ObjectShown)
        for (bool& b : s) b = true;
    std::mt19937 rng(7);
    for (const char* set : {"AstroCZ", "AstroEN"}) {
        OpenSet(set);
        for (int chart = 0; chart < 150; ++chart) {
            SCOPED_TRACE(chart);
            for (int s : {2, 3, 4}) textcoverage::RandomMoment(rng, s);
            BuildBodyMasks();
            for (int s : {2, 3, 4}) {
                HousesValid[s] = true;  // as the pipeline sets it for a known birth time
                ShowHouses[s] = true;
                ASSERT_TRUE(ComputeChartSlot(s));
            }
            // Every planet of the natal chart has its sign and its house text.
            std::map<int, int> perPlanet;
            NatalTextFilters(2, [&](const InterpretationFilter& f) {
                const bool object = f.terms[4].admitted == std::vector<int>{0} && f.terms[0].column == "Typ" &&
                                    f.terms.size() == 7 && f.terms[5].column == "Planeta2";
                int rows = 0;
                ApplyInterpretationFilter(*DB.Astro(), f, [&](const std::string&, const std::string&) { ++rows; });
                if (object && f.terms[1].admitted[0] <= 10) perPlanet[f.terms[1].admitted[0]] += rows;
            });
            for (int p = 1; p <= 10; ++p)
                if (IsObjectInSlot(p, 2)) EXPECT_EQ(perPlanet[p], 2) << "planet " << p;
            for (int s : {3, 4}) {
                int rows = 0;
                PartnerTransitTextFilters(s, [&](const InterpretationFilter& f) {
                    ApplyInterpretationFilter(*DB.Astro(), f, [&](const std::string&, const std::string&) { ++rows; });
                });
                EXPECT_GE(rows, s == 3 ? 7 : 5) << "slot " << s;
            }
        }
    }
}

// The report finds every written text: over random charts, each look-up of a
// combination of the written kinds finds its row, in every set.
TEST_F(SeedTexts, TheReportFindsEveryWrittenCombination) {
    std::string error;
    const auto figures =
        textcoverage::Measure(home->path() + "/seed", {"AstroCZ", "AstroSK", "AstroEN"}, 40, 3, &error);
    ASSERT_EQ(figures.size(), 3u) << error;
    for (const auto& [set, fig] : figures)
        for (const auto& [kindAndFirst, share] : fig.listedByFirst) {
            EXPECT_EQ(share.found, share.lookups) << set << " " << kindAndFirst.first << " of " << kindAndFirst.second;
        }
}

}  // namespace
