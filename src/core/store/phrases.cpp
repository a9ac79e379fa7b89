// Phrase lookup, language switch, names of objects and signs.
#include "core/Phrases.h"

#include <unordered_map>

#include "db/Connection.h"

// Any value above 2 is read as column 2 by LanguageColumn.
Byte LanguageIndex = 0;

// These stay empty until ApplyLanguage sets them to the column names of the chosen language.
std::string PhraseTextField, StateNameField, PlaceNameField, SumTextField, SymbolTextField,
    NumeraTitleField, NumeraTextField, KeltTreeField, KeltTextField, LunaTextField;

// A hook left empty is skipped by ApplyLanguage.
std::function<void()> ApplyLanguageMainWindowHook;
std::function<void()> ApplyLanguageSumTextsHook;
std::function<void()> ApplyLanguageTableOrderHook;

namespace {

// A function-local static is built on first use, so it exists before any caller in another file
// touches it. LoadPhrases and SetPhrasesForTest each replace it whole.
std::unordered_map<int, std::array<std::string, 3>>& cache() {
    static std::unordered_map<int, std::array<std::string, 3>> c;
    return c;
}

int LanguageColumn() { return LanguageIndex <= 2 ? LanguageIndex : 2; }

}  // namespace

// Replaces every cached phrase; the ordered test map becomes the unordered cache.
void SetPhrasesForTest(const std::map<int, std::array<std::string, 3>>& phrases) {
    cache() = {phrases.begin(), phrases.end()};
}

std::string GetPhrase(int number) {
    const auto& c = cache();
    auto it = c.find(number);
    // An unknown number gives empty text, the same as a phrase stored empty; HasPhrase tells the
    // two apart.
    if (it == c.end()) return {};
    return it->second[LanguageColumn()];
}

void LoadSignNames() {
    // Sign 1 reads phrase 858 and sign 12 reads phrase 869.
    for (int n = 1; n <= 12; ++n) SignNames[n] = GetPhrase(857 + n);
}

// Needs the phrases loaded first, or every name below becomes empty. The name columns are set
// before the table-order hook, because that hook orders tables by the new columns.
void ApplyLanguage() {
    // Column names of every language-dependent table read.
    static const char* const cols[3][10] = {
        {"CZ", "StatCZ", "NazevCZ", "SumaCZ", "NoteCZ", "TitulCZ", "TextCZ", "StromCZ", "TextCZ", "TextCZ"},
        {"SK", "StatSK", "NazevSK", "SumaSK", "NoteSK", "TitulSK", "TextSK", "StromSK", "TextSK", "TextSK"},
        {"EN", "StatEN", "NazevEN", "SumaEN", "NoteEN", "TitulEN", "TextEn", "StromEN", "TextEN", "TextEN"}};
    const auto& c = cols[LanguageColumn()];
    PhraseTextField = c[0];
    StateNameField = c[1];
    PlaceNameField = c[2];
    SumTextField = c[3];
    SymbolTextField = c[4];
    NumeraTitleField = c[5];
    NumeraTextField = c[6];
    KeltTreeField = c[7];
    KeltTextField = c[8];
    LunaTextField = c[9];

    // Kinds 1..5 read phrases 987..991 and kind 6 reads 1087. The parallels below take 992..995,
    // between the two ranges.
    for (int n = 1; n <= 5; ++n) AspectList[n].Nazev = GetPhrase(986 + n);
    for (int n = 6; n <= kAspectKinds; ++n) AspectList[n].Nazev = GetPhrase(1081 + n);

    // The state and place tables are ordered by the new name columns.
    if (ApplyLanguageTableOrderHook) ApplyLanguageTableOrderHook();

    // Codes 1..17 read phrases 833..849. Codes 18, 19 and 20 take phrases outside that run.
    for (int n = 1; n <= 17; ++n) ObjectNames[n] = GetPhrase(832 + n);
    ObjectNames[18] = GetPhrase(1086);
    ObjectNames[19] = GetPhrase(850);
    ObjectNames[20] = GetPhrase(851);
    ObjectNames[21] = GetPhrase(161);  // "Houses", the name of the cusp class

    const std::string partWord = GetPhrase(410);
    // Part 1 becomes phrase 410, a space and phrase 756.
    for (int n = 1; n <= kParts; ++n) PartNames[n] = partWord + " " + GetPhrase(755 + n);
    for (int n = 1; n <= kStars; ++n) FixedStars[n].Nazev = GetPhrase(921 + n);
    for (int n = 1; n <= 16; ++n) HouseSystemNames[n] = GetPhrase(905 + n);

    // The abbreviations are the same in every language; index 0 is unused.
    static const char* const parAbbr[5] = {"", "DP", "DKP", "SP", "SKP"};
    for (int n = 1; n <= 4; ++n) {
        ParallelKinds[n].Nazev = GetPhrase(991 + n);
        ParallelKinds[n].Zkratka = parAbbr[n];
    }

    // House-system selectors, the aspect check list and the object list of the main window.
    if (ApplyLanguageMainWindowHook) ApplyLanguageMainWindowHook();

    // Sign names are refreshed before the summary-text hook runs.
    LoadSignNames();
    if (ApplyLanguageSumTextsHook) ApplyLanguageSumTextsHook();
}

std::string GetObjectName(int code) {
    // Index 0 means the code names no object, giving empty text. Otherwise the kind picks the
    // table that the index is read from.
    const int x = ObjectIndexOf(code);
    if (x == 0) return {};
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body:
    case ObjectKind::Point:
    case ObjectKind::CuspClass: return ObjectNames[x];
    case ObjectKind::Asteroid: return AsteroidNames[x];
    case ObjectKind::Part: return PartNames[x];
    case ObjectKind::Star: return FixedStars[x].Nazev;
    default: return {};
    }
}

bool LoadPhrases(db::Connection* conn, std::string* error) {
    // On any failure the cache keeps its previous phrases, and the error text is written only when
    // a pointer is given.
    if (!conn || !conn->isOpen()) {
        if (error) *error = "phrases: no open database";
        return false;
    }
    db::QueryResult r = conn->query("SELECT ID, CZ, SK, EN FROM Fraze");
    if (!r.ok) {
        if (error) *error = "phrases: " + conn->errorMessage();
        return false;
    }
    std::unordered_map<int, std::array<std::string, 3>> phrases;
    phrases.reserve(r.rows.size() * 2);
    for (const auto& row : r.rows)
        phrases[static_cast<int>(row[0].toInt())] = {row[1].toText(), row[2].toText(), row[3].toText()};
    // The new map is swapped in only after every row has been read, so a failed query never leaves
    // a half-filled cache.
    cache() = std::move(phrases);
    return true;
}

bool HasPhrase(int number) { return cache().count(number) != 0; }
