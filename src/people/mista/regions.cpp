// The region rules of the nineteen countries, and the regions' own rows.
#include "people/mista/regions.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

#include "people/mista/region_codes.h"

namespace {

using Names = std::initializer_list<const char*>;

// Case folded, without accents.
QString Fold(const std::string& s) {
    // Decomposes to NFD so an accented letter becomes its base letter plus combining marks, drops
    // those marks, then case folds. So "Québec" and "QUEBEC" both fold to "quebec", and an empty
    // input folds to an empty string.
    const QString d = QString::fromStdString(s).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing) out += ch;
    return out.toCaseFolded();
}

// A letter or digit in any script counts as part of a word; spaces, hyphens and punctuation
// separate words.
bool WordChar(QChar c) { return c.isLetterOrNumber(); }

// True when `name` stands in `text` from the start of a word (to the end of one
// with `wholeWord`), both folded.
bool FoldedContains(const QString& text, const QString& name, bool wholeWord) {
    // An empty name would otherwise be found at every position, so it never matches.
    if (name.isEmpty()) return false;
    // Each occurrence is tried in turn, the next search starting one past the previous hit, so
    // overlapping occurrences are seen too; the first one that passes the word tests wins.
    for (qsizetype i = text.indexOf(name); i >= 0; i = text.indexOf(name, i + 1)) {
        const qsizetype end = i + name.size();
        // A hit inside a word is skipped. In "north dakota" the name "dakota" is found at 6, after
        // a space, and matches, while "akota" at 7 follows the letter d and is rejected. A name
        // that itself begins with a non-word character may start anywhere.
        if (i > 0 && WordChar(text[i - 1]) && WordChar(name[0])) continue;
        // With wholeWord the hit must also end a word. "para" in "paraiba" is followed by "i" and
        // is rejected, while "mato grosso" in "mato grosso do sul" is followed by a space and
        // still matches.
        if (wholeWord && end < text.size() && WordChar(text[end])) continue;
        return true;
    }
    return false;
}

// True when one of the answer's region codes is one that `name` stands for.
bool CodeNamed(const RegionInput& in, const char* name) {
    // These codes are compared as exact strings with every code of the answer, so an answer
    // without codes never matches here.
    const std::vector<const char*>& codes = RegionCodesOf(in.code, name);
    for (const std::string& c : in.codes)
        for (const char* k : codes)
            if (c == k) return true;
    return false;
}

// "equals": the whole text, without regard to case and accents; for the state,
// also the region code that the name stands for.
bool Equals(const std::string& text, Names names, const RegionInput* codesOf = nullptr) {
    // The text is folded once and each name is folded for its own comparison. A name matches
    // through its region codes when codesOf is given, or by equal folded text.
    const QString t = Fold(text);
    for (const char* n : names)
        if ((codesOf && CodeNamed(*codesOf, n)) || t == Fold(n)) return true;
    return false;
}
// "contains": any part of the text from the start of a word, the same way.
bool Contains(const std::string& text, Names names, const RegionInput* codesOf = nullptr, bool wholeWord = false) {
    // Works like Equals, but a name matches wherever it starts a word. So "Marqu" matches any
    // state containing a word that begins with it.
    const QString t = Fold(text);
    for (const char* n : names)
        if ((codesOf && CodeNamed(*codesOf, n)) || FoldedContains(t, Fold(n), wholeWord)) return true;
    return false;
}
// The state's tests by its name or its region code.
bool StateIs(const RegionInput& in, Names names) { return Equals(in.State, names, &in); }
bool StateHas(const RegionInput& in, Names names) { return Contains(in.State, names, &in); }
// Brazil's names are whole state names, some the start of another ("Pará", "Paraíba").
bool StateHasWord(const RegionInput& in, Names names) { return Contains(in.State, names, &in, true); }

bool HasRegionCode(const RegionInput& in) {
    // The country code plus a hyphen, as in "RU-", so only codes of the answer's own country
    // count.
    const std::string prefix = in.code + "-";
    return std::any_of(in.codes.begin(), in.codes.end(),
                       [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
}

// The result of a rule as it runs: "choose N" takes N only when the table has
// it, a later choice replaces an earlier one, "otherwise N" only while nothing
// was chosen.
struct Choice {
    // The IDs the states table has for the country; a rule's choices outside this set are ignored
    // rather than stored.
    const std::set<int>& ids;
    // -1 means nothing chosen yet, and it stays the result when no step matches.
    int id = -1;
    void choose(int n) {
        // A rejected choice leaves the earlier one in place, so a later step can only replace a
        // choice with an ID the table has.
        if (ids.count(n)) id = n;
    }
    void otherwise(int n) {
        // Because a rejected choose leaves -1, the fallback still applies after a match whose ID
        // the table lacks.
        if (id == -1) choose(n);
    }
};

// Both tests run, so a place matching the region and the state ends with 240, the later choice.
// The fallback 239 applies only when neither gave an ID in the table.
void FrPolynesie(const RegionInput& in, Choice& c) {
    if (Equals(in.Region, {"Gambier Islands"})) c.choose(241);
    if (StateHas(in, {"Marqu"})) c.choose(240);
    c.otherwise(239);
}

void Rusko(const RegionInput& in, Choice& c) {
    struct Step { Names names; int id; };
    static const Step steps[] = {
        {{"Kaliningrad"}, 10},
        {{"Kamchat", "Sakhalin", "Chukotk"}, 54},
        {{"Magadan"}, 53},
        {{"Primorsk", "Evreys", "Khabarovsk"}, 52},
        {{"Amursk", "Zabaykalsk"}, 51},
        {{"Buryat", "Irkutsk"}, 50},
        {{"Tuva", "Altai", "Khakasi", "Kemerovsk", "Altay", "Novosibirsk", "Tomsk", "Krasnoyar"}, 49},
        {{"Omsk"}, 48},
        {{"Yamalo", "Khanty", "Permsk", "Sverdlovsk", "Tyumensk", "Kurgansk", "Chelyabinsk", "Orenburgsk",
          "Bashkortostan"}, 47},
        {{"Astrakhansk", "Samarsk", "Udmurtsk", "Ulyanovsk"}, 46},
    };
    // Every step is tried in order and each match replaces the last, so a state matching names of
    // two steps gets the later step's ID.
    for (const Step& s : steps)
        if (StateHas(in, s.names)) c.choose(s.id);
    // Moscow time west of 70 degrees east: by the region's code when the answer
    // has one (a code no step knows is not placed), else for every region.
    if (c.id == -1 && in.longitude < 70) {
        const std::vector<const char*>& moscow = MoscowTimeRegionCodes();
        const bool known = std::any_of(in.codes.begin(), in.codes.end(), [&](const std::string& k) {
            return std::any_of(moscow.begin(), moscow.end(), [&](const char* m) { return k == m; });
        });
        // An answer with no codes at all, or with a code in the Moscow list, gets 1. An answer
        // whose "RU-" codes are all outside the list stays -1.
        if (known || !HasRegionCode(in)) c.choose(1);
    }
}

void USA(const RegionInput& in, Choice& c) {
    // Alaska and Hawaii choose directly. They are in none of the candidate lists or splits below,
    // so candidate stays 0 for them and the final choose does not overwrite them.
    if (StateHas(in, {"Alaska"})) c.choose(163);
    // Aleutians West inside Alaska replaces 163 with 168, the same ID as Hawaii, when the table
    // has it.
    if (StateHas(in, {"Alaska"}) && Contains(in.Region, {"Aleutians West"})) c.choose(168);
    if (StateHas(in, {"Hawaii"})) c.choose(168);

    // 0 stands for no candidate. The whole-state lists, the exceptions and the splits below only
    // set this value, and it is chosen once at the end.
    int candidate = 0;
    if (StateIs(in, {"Washington", "Nevada", "California", "Oregon"})) candidate = 164;
    if (StateIs(in, {"Wyoming", "Utah", "Colorado", "New Mexico", "Montana", "Arizona"})) candidate = 165;
    if (StateIs(in, {"Wisconsin", "Minnesota", "Mississippi", "Iowa", "Illinois", "Missouri", "Oklahoma", "Arkansas",
                    "Louisiana", "Alabama"}))
        candidate = 166;
    if (StateIs(in, {"Maryland", "West Virginia", "Maine", "New Hampshire", "Massachusetts", "Connecticut",
                    "Rhode Island", "Vermont", "New York", "Pennsylvania", "Ohio", "Virginia", "New Jersey",
                    "Delaware", "North Carolina", "South Carolina", "Georgia", "District of Columbia"}))
        candidate = 167;

    // The exceptions come after the whole-state lists so they override them: West Wendover in
    // Nevada becomes 165 instead of 164.
    if (StateIs(in, {"Nevada"}) && Equals(in.City, {"West Wendover"})) candidate = 165;
    // Arizona gets 165 unless its region is exactly Apache County, which gets 166.
    if (StateIs(in, {"Arizona"})) candidate = Equals(in.Region, {"Apache County"}) ? 166 : 165;
    // Only Malheur County in Oregon depends on latitude: at 42.0 it stays 164, at 43.0 it becomes
    // 165.
    if (StateIs(in, {"Oregon"}) && Equals(in.Region, {"Malheur County"})) candidate = in.latitude <= 42.5 ? 164 : 165;

    // For each split state the county test decides alone: found when the region contains one of
    // the county names, other otherwise.
    struct Split { const char* state; int found, other; Names counties; };
    static const Split splits[] = {
        {"North Dakota", 165, 166, {"Adams", "Billings", "Bowman", "Golden Valley", "Grant", "Hettinger", "Slope", "Stark "}},
        {"South Dakota", 165, 166, {"Bennett", "Butte", "Corson", "Custer", "Dewey", "Fall River", "Haakon", "Harding ",
                                    "Jackson", "Lawrence", "Meade", "Pennington", "Perkins", "Shannon", "Ziebach"}},
        {"Nebraska", 165, 166, {"Arthur", "Banner", "Box Butte", "Chase", "Cheyenne", "Dawes", "Deuel", "Dundy", "Garden",
                                "Grant", "Hooker", "Keith", "Kimball", "Morrill", "Scotts Bluff", "Sheridan", "Sioux",
                                "Perkins"}},
        {"Kansas", 165, 166, {"Greeley", "Hamilton", "Sherman", "Wallace"}},
        {"Texas", 165, 166, {"El Paso", "Hudspeth"}},
        {"Idaho", 164, 165, {"Benewah", "Bonner", "Boundary", "Clearwater", "Kootenai", "Latah", "Lewis", "Nez Perce",
                             "Shoshone"}},
        {"Indiana", 166, 167, {"Gibson", "Jasper", "Lake", "La Porte", "Newton", "Perry", "Porter", "Posey", "Spencer",
                               "Starke", "Vanderburgh", "Warrick"}},
        {"Kentucky", 166, 167, {"Adair", "Ballard", "Barren", "Breckinridge", "Butler", "Caldwell", "Calloway", "Carlisle",
                                "Christian", "Clinton", "Crittenden", "Cumberland", "Daviess", "Edmonson", "Fulton",
                                "Graves", "Grayson", "Green", "Hancock", "Hart", "Henderson", "Hickman", "Hopkins",
                                "Livingston", "Logan", "Lyon", "Marshall", "McCracken", "McLean", "Metcalfe", "Monroe",
                                "Muhlenberg", "Ohio", "Russell", "Simpson", "Todd", "Trigg", "Union", "Warren",
                                "Webster"}},
        {"Tennessee", 167, 166, {"Anderson", "Blount", "Bradley", "Campbell", "Carter", "Claiborne", "Cocke", "Grainger",
                                 "Greene", "Hamblen", "Hamilton", "Hancock", "Hawkins", "Jefferson", "Johnson", "Knox",
                                 "Loudon", "McMinn", "Meigs", "Monroe", "Morgan", "Polk", "Rhea", "Roane", "Scott",
                                 "Sevier", "Sullivan", "Unicoi", "Union", "Washington"}},
        {"Florida", 166, 167, {"Bay", "Calhoun", "Escambia", "Holmes", "Jackson", "Okaloosa", "Santa Rosa", "Walton",
                               "Washington"}},
        {"Michigan", 166, 167, {"Dickinson", "Gogebic", "Iron", "Menominee"}},
    };
    // A split state always gets a candidate. Nebraska with region "Scotts Bluff County" gets 165,
    // and any other Nebraska region gets 166. County names match from the start of a word, not as
    // whole words.
    for (const Split& s : splits)
        if (StateIs(in, {s.state})) candidate = Contains(in.Region, s.counties) ? s.found : s.other;

    // A candidate of 0 leaves any Alaska or Hawaii choice in place, or -1.
    if (candidate != 0) c.choose(candidate);
}

void Australie(const RegionInput& in, Choice& c) {
    // Each matching choose replaces the last. Lord Howe Island is tested after New South Wales, so
    // it wins over 208.
    if (StateIs(in, {"Western Australia"})) c.choose(206);
    if (StateIs(in, {"Northern Territory", "South Australia"})) c.choose(207);
    if (StateIs(in, {"Queensland", "New South Wales", "Victoria", "Australian Capital Territory", "Tasmania"}))
        c.choose(208);
    if (StateIs(in, {"New South Wales"}) && Equals(in.City, {"Lord Howe Island"})) c.choose(228);
}

void Kanada(const RegionInput& in, Choice& c) {
    const double lon = in.longitude;
    if (StateIs(in, {"Alberta"})) c.choose(158);
    if (StateIs(in, {"Saskatchewan", "Manitoba"})) c.choose(159);
    if (StateIs(in, {"New Brunswick"})) c.choose(160);
    if (StateIs(in, {"Nova Scotia"})) c.choose(161);
    // Split by longitude, compared with <=: Ontario at -95 gets 159, at -79 gets 160, and exactly
    // -90 gets 159.
    if (StateIs(in, {"Ontario"})) c.choose(lon <= -90 ? 159 : 160);
    if (StateIs(in, {"Nunavut"})) c.choose(lon <= -85 ? 159 : 160);
    // Folding lets "Quebec" written without the accent match too.
    if (StateIs(in, {"Québec"})) c.choose(lon <= -63 ? 160 : 161);
}

// Every New Zealand state but the Chatham Islands gets 214.
void Zeland(const RegionInput& in, Choice& c) { c.choose(StateIs(in, {"Chatham Islands"}) ? 231 : 214); }

void Brazil(const RegionInput& in, Choice& c) {
    // This region test comes first and returns, so none of the state tests below can replace 260.
    // The own-row table is still checked afterwards by RegionRuleStateId.
    if (Equals(in.Region, {"Fernando de Noronha", "Vitória"})) {
        c.choose(260);
        return;
    }
    // Brazilian state names match as whole words, so "Acre" does not match a longer word that
    // begins with it.
    if (StateHasWord(in, {"Acre"})) c.choose(259);
    // Amazonas is split by longitude: -70 gives 259, -60 gives 195.
    if (StateHasWord(in, {"Amazonas"})) {
        c.choose(in.longitude <= -68.6 ? 259 : 195);
    } else {
        if (StateHasWord(in, {"Roraima", "Rondônia", "Grosso"})) c.choose(195);
        // Any other state, and also an Acre state whose 259 the table lacks, falls back to 194.
        c.otherwise(194);
    }
}

void Mexiko(const RegionInput& in, Choice& c) {
    // Equals compares the whole text, so a Baja California Sur state is still placed by the next
    // test, which comes later and gives 184.
    if (StateIs(in, {"Baja California"})) c.choose(183);
    if (StateIs(in, {"Baja California Sur", "Sonora", "Chihuahua", "Sinaloa", "Nayarit"})) c.choose(184);
    if (StateIs(in, {"Quintana Roo"})) c.choose(261);
    c.otherwise(185);
}

void Indonesie(const RegionInput& in, Choice& c) {
    // Matches a state with a word starting with Sumatera or Jawa, or one of the listed whole
    // names.
    if (StateHas(in, {"Sumatera", "Jawa"}) ||
        StateIs(in, {"Aceh", "Riau", "Jambi", "Bengkulu", "Lampung", "Kepulauan Bangka", "Banten",
                    "Daerah Istimewa Yogyakarta", "Kalimantan Barat", "Kalimantan Tengah"}))
        c.choose(66);
    if (StateHas(in, {"Sulawesi"}) || StateIs(in, {"Kalimantan Timur", "Kalimantan Selatan", "Bali",
                                                  "Nusa Tenggara Barat", "Nusa Tenggara Timur", "Gorontalo"}))
        c.choose(67);
    // Tested last, so a state that matches several of these tests ends with 262.
    if (StateHas(in, {"Maluku", "Papua"})) c.choose(262);
}

void Kiribati(const RegionInput& in, Choice& c) {
    const double lat = in.latitude, lon = in.longitude;
    // Chooses by the quadrant of the marker. A zero latitude or longitude, or a marker north and
    // east, leaves -1.
    if (lat < 0 && lon > 0) c.choose(211);
    if (lat < 0 && lon < 0) c.choose(263);
    if (lat > 0 && lon < 0) c.choose(264);
}

// Easter Island has no region code of its own: its province by its Spanish,
// English or own name.
void Chile(const RegionInput& in, Choice& c) {
    c.choose(Contains(in.Region, {"Isla de Pascua", "Easter Island", "Rapa Nui"}) ? 234 : 198);
}

void Kongo(const RegionInput& in, Choice& c) {
    // These four state names get 125. Every other state, and also a 125 the table lacks, falls
    // back to 265.
    if (StateIs(in, {"Bas Congo", "Kinshasa", "Bandundu", "Equator"})) c.choose(125);
    c.otherwise(265);
}

void Ekvador(const RegionInput& in, Choice& c) { c.choose(StateIs(in, {"Islas Galápagos"}) ? 222 : 196); }

void Mikro(const RegionInput& in, Choice& c) {
    // Any other state name leaves -1.
    if (StateIs(in, {"Chuuk", "Yap"})) c.choose(209);
    if (StateIs(in, {"Kosrae", "Pohnpei"})) c.choose(266);
}

void Kazachstan(const RegionInput& in, Choice& c) {
    // "West" matches any state with a word starting with it after folding, as well as by its
    // region codes.
    if (StateHas(in, {"West", "Atyrau", "Mangystau", "Aktobe"})) c.choose(267);
    c.otherwise(76);
}

void Mongolsko(const RegionInput& in, Choice& c) {
    // Whole names or their region codes get 269; anything else gets 86.
    if (StateIs(in, {"Uvs", "Bayan-Ulgii", "Khovd"})) c.choose(269);
    c.otherwise(86);
}

void Papua(const RegionInput& in, Choice& c) {
    if (StateHas(in, {"Bougainville"})) c.choose(270);
    c.otherwise(216);
}

void Portugalsko(const RegionInput& in, Choice& c) {
    // "Açores" also matches "Acores" after folding.
    if (StateHas(in, {"Açores"})) c.choose(122);
    c.otherwise(13);
}

void Espana(const RegionInput& in, Choice& c) { c.choose(StateIs(in, {"Canarias"}) ? 121 : 7); }

struct CountryRule {
    // Compared with the answer's two-letter country code. Each code appears once in kRules, so at
    // most one rule runs.
    const char* code;
    void (*rule)(const RegionInput&, Choice&);
    // Only RegionRuleIds reads this list; the rule functions choose their IDs by themselves.
    std::initializer_list<int> ids;  // every ID the rule can choose
};
const CountryRule kRules[] = {
    {"PF", FrPolynesie, {239, 240, 241}},
    {"RU", Rusko, {1, 10, 46, 47, 48, 49, 50, 51, 52, 53, 54}},
    {"US", USA, {163, 164, 165, 166, 167, 168}},
    {"AU", Australie, {206, 207, 208, 228}},
    {"CA", Kanada, {158, 159, 160, 161}},
    {"NZ", Zeland, {214, 231}},
    {"BR", Brazil, {194, 195, 259, 260}},
    {"MX", Mexiko, {183, 184, 185, 261}},
    {"ID", Indonesie, {66, 67, 262}},
    {"KI", Kiribati, {211, 263, 264}},
    {"CL", Chile, {198, 234}},
    {"CD", Kongo, {125, 265}},
    {"EC", Ekvador, {196, 222}},
    {"FM", Mikro, {209, 266}},
    {"KZ", Kazachstan, {76, 267}},
    {"MN", Mongolsko, {86, 269}},
    {"PG", Papua, {216, 270}},
    {"PT", Portugalsko, {13, 122}},
    {"ES", Espana, {7, 121}},
};

// A region with a row of its own, because its clocks differ from the shared row
// the rule chose: when the rule chose `shared` and every given test holds, the
// region's row is taken instead. The first matching line wins.
struct OwnRow {
    const char* code;
    // shared is the ID the rule must have chosen; own is the ID taken in its place.
    int shared, own;
    // An empty list means no test. Every non-empty list must hold, as Holds checks.
    Names stateEquals, stateContains, regionContains, cityEquals;
};
// Order matters where one line is narrower than another. The Swift Current line comes before the
// plain Saskatchewan line. "Mato Grosso do Sul" comes before "Mato Grosso", which as a whole-word
// prefix would also match it.
const OwnRow kOwnRows[] = {
    {"AU", 208, 302, {"Queensland"}, {}, {}, {}},
    {"AU", 207, 303, {"Northern Territory"}, {}, {}, {}},
    {"AU", 208, 304, {"Tasmania"}, {}, {}, {}},
    {"AU", 208, 305, {"Victoria"}, {}, {}, {}},
    {"BR", 194, 306, {}, {"Bahia"}, {}, {}},
    {"BR", 194, 307, {}, {"Pará", "Amapá"}, {}, {}},
    {"BR", 195, 308, {}, {"Roraima"}, {}, {}},
    {"BR", 195, 309, {}, {"Mato Grosso do Sul"}, {}, {}},
    {"BR", 195, 310, {}, {"Mato Grosso"}, {}, {}},
    {"BR", 194, 311, {}, {"Maranhão", "Piauí", "Ceará", "Rio Grande do Norte", "Paraíba"}, {}, {}},
    {"BR", 194, 312, {}, {"Alagoas", "Sergipe"}, {}, {}},
    {"BR", 195, 313, {}, {"Rondônia"}, {}, {}},
    {"BR", 194, 314, {}, {"Pernambuco"}, {}, {}},
    {"CA", 161, 315, {"Nova Scotia"}, {}, {"Cape Breton"}, {}},
    {"CA", 160, 316, {"New Brunswick"}, {}, {}, {}},
    {"CA", 159, 318, {"Saskatchewan"}, {}, {}, {"Swift Current"}},
    {"CA", 159, 317, {"Saskatchewan"}, {}, {}, {}},
    {"ID", 66, 320, {"Kalimantan Barat", "Kalimantan Tengah"}, {}, {}, {}},
    {"KZ", 267, 321, {}, {"Mangystau"}, {}, {}},
    {"KZ", 267, 322, {}, {"Atyrau"}, {}, {}},
    {"KZ", 267, 323, {}, {"West"}, {}, {}},
    {"KZ", 76, 324, {}, {"Kostanay", "Qostanay"}, {}, {}},
    {"KZ", 76, 325, {}, {"Kyzylorda", "Qyzylorda"}, {}, {}},
    {"MX", 184, 327, {"Chihuahua"}, {}, {}, {"Ciudad Juárez", "Juárez"}},
    {"MX", 184, 326, {"Chihuahua"}, {}, {}, {}},
    {"MX", 184, 328, {"Sonora"}, {}, {}, {}},
    {"MX", 185, 329, {}, {}, {}, {"Matamoros", "Heroica Matamoros", "Reynosa", "Nuevo Laredo"}},
    {"MX", 185, 330, {"Campeche", "Yucatán"}, {}, {}, {}},
    {"MX", 185, 331, {"Nuevo León", "Coahuila", "Coahuila de Zaragoza", "Durango", "Tamaulipas"}, {}, {}, {}},
    {"PT", 13, 334, {}, {"Madeira"}, {}, {}},
    {"RU", 49, 335, {}, {"Altai", "Altay"}, {}, {}},
    {"RU", 49, 336, {}, {"Krasnoyar", "Khakasi", "Tuva"}, {}, {}},
    {"RU", 49, 337, {}, {"Kemerov"}, {}, {}},
    {"RU", 54, 338, {}, {"Sakhalin"}, {}, {}},
    {"RU", 49, 339, {}, {"Tomsk"}, {}, {}},
    {"RU", 51, 340, {}, {"Amur"}, {}, {}},
    {"RU", 46, 341, {}, {"Astrakhan"}, {}, {}},
    {"RU", 1, 342, {}, {"Kirov"}, {}, {}},
    {"RU", 1, 343, {}, {"Saratov"}, {}, {}},
    {"RU", 46, 344, {}, {"Ulyanovsk"}, {}, {}},
    {"RU", 1, 345, {}, {"Volgograd"}, {}, {}},
    {"US", 167, 347, {"Michigan"}, {}, {}, {}},
    {"US", 167, 348, {"Indiana"}, {}, {}, {}},
    {"US", 163, 349, {}, {"Alaska"}, {"Juneau"}, {}},
    {"US", 165, 350, {"Arizona"}, {}, {}, {}},
};

bool Holds(const OwnRow& r, const RegionInput& in) {
    // Brazilian names use whole-word matching, as StateHasWord does, so "Pará" does not match
    // "Paraíba".
    const bool words = std::string(r.code) == "BR";
    // The state tests also match by region code; the region and city tests below use names only.
    if (r.stateEquals.size() && !StateIs(in, r.stateEquals)) return false;
    if (r.stateContains.size() && !Contains(in.State, r.stateContains, &in, words)) return false;
    if (r.regionContains.size() && !Contains(in.Region, r.regionContains)) return false;
    if (r.cityEquals.size() && !Equals(in.City, r.cityEquals)) return false;
    return true;
}

}  // namespace

// The rules are tried in table order, and the first with the answer's country code decides.
int RegionRuleStateId(const RegionInput& in, const std::set<int>& idsWithCode) {
    for (const CountryRule& r : kRules) {
        if (in.code != r.code) continue;
        Choice c{idsWithCode};
        r.rule(in, c);
        // Only the first line whose code, shared ID and tests all hold is used. A Saskatchewan
        // place in Swift Current, with 159 chosen and 318 in the table, becomes 318.
        for (const OwnRow& o : kOwnRows)
            if (in.code == o.code && c.id == o.shared && Holds(o, in)) {
                // When the table lacks the own ID the shared one stays, and the break keeps later
                // lines from being tried.
                if (idsWithCode.count(o.own)) c.id = o.own;
                break;
            }
        return c.id;
    }
    // No rule for the country.
    return -1;
}

const std::vector<std::string>& RegionRuleCodes() {
    // Built once on the first call, from kRules in order; later calls return the same vector.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> v;
        for (const CountryRule& r : kRules) v.emplace_back(r.code);
        return v;
    }();
    return codes;
}

std::vector<std::pair<std::string, int>> RegionRuleIds() {
    std::vector<std::pair<std::string, int>> v;
    // Each rule's possible IDs in table order come first, then every own-row ID, so a code appears
    // in many pairs.
    for (const CountryRule& r : kRules)
        for (int id : r.ids) v.emplace_back(r.code, id);
    for (const OwnRow& o : kOwnRows) v.emplace_back(o.code, o.own);
    return v;
}
