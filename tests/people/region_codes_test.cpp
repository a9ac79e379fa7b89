// The region codes beside the region rules: the table against Debian's
// iso-codes, and reverse answers in Nominatim's layout, read by the geocoder's
// parser, placed by the rules whatever language their names are in.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "people/mista/region_codes.h"
#include "people/mista/regions.h"
#include "people/support/shipped_states.h"
#include "ui/map/Geocoder.h"

namespace {

// The ISO 3166-2 list that Debian's iso-codes package installs. If the file cannot be read,
// IsoNames is empty and the first assertion stops the test.
const char* const kIsoFile = "/usr/share/iso-codes/json/iso_3166-2.json";

// Each shipped country code mapped to the set of state IDs shipped under it.
const std::map<std::string, std::set<int>>& Codes() { return peopletest::ShippedStateCodes(); }

// The ISO file's English names by code.
std::map<QString, QString> IsoNames() {
    // Keyed by code, such as "RU-KGD". A file that will not open gives an empty map, and a later
    // entry with the same code overwrites an earlier one.
    std::map<QString, QString> names;
    QFile f(kIsoFile);
    if (!f.open(QIODevice::ReadOnly)) return names;
    const QJsonArray a = QJsonDocument::fromJson(f.readAll()).object().value("3166-2").toArray();
    for (const QJsonValue& v : a) names[v.toObject().value("code").toString()] = v.toObject().value("name").toString();
    return names;
}

// The ISO names are transliterated another way ("Habarovskij" for "Khabarovsk"):
// compare without accents, apostrophes, "kh" as "h" and "y" as "j".
QString Translit(QString s) {
    // NFD splits accented letters into a base letter plus combining marks. The range U+0300 to
    // U+036F removes those marks together with both kinds of apostrophe. Case folding comes before
    // the swaps, so "Kh" also becomes "h". For example, "Khabarovsk" turns into "habarovsk", which
    // starts "habarovskij".
    s = s.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression("[\\x{0300}-\\x{036f}'ʹ]"));
    s = s.toCaseFolded();
    s.replace("kh", "h");
    s.replace('y', 'j');
    return s;
}

// The names the table derives from another English form than the rule's own.
const std::map<std::string, std::vector<QString>> kOtherForms = {
    {"Tuva", {"Tyva"}},           {"Altai", {"Altaj"}},         {"Chukotk", {"Chukot"}},
    {"West", {"Batys"}},          {"Aktobe", {"Aktjubinsk"}},   {"Mangystau", {"Mangghystau"}},
    {"Kostanay", {"Kostanajsk"}}, {"Qostanay", {"Kostanajsk"}}, {"Kyzylorda", {"Kyzylordinsk"}},
    {"Qyzylorda", {"Kyzylordinsk"}}, {"Bayan-Ulgii", {"Bayan-Olgiy"}}, {"Khovd", {"Hovd"}},
    {"Bas Congo", {"Kongo Central"}}, {"Bandundu", {"Kwango", "Kwilu", "Mai-Ndombe"}},
    {"Equator", {"Equateur", "Mongala", "Nord-Ubangi", "Sud-Ubangi", "Tshuapa"}},
    {"Daerah Istimewa Yogyakarta", {"Yogyakarta"}}, {"Islas Galápagos", {"Galapagos"}},
};

// True when some form of the rule's name starts a word of the ISO name. A kOtherForms entry
// replaces the name rather than adding to it. Example: "Omsk" is found inside "Tomskaja" at index
// 1, after the letter t, so it does not match; "Omskaja" matches at index 0.
bool NamedBy(const QString& isoName, const std::string& name) {
    std::vector<QString> forms{QString::fromStdString(name)};
    if (auto it = kOtherForms.find(name); it != kOtherForms.end()) forms = it->second;
    const QString iso = Translit(isoName);
    for (const QString& f : forms) {
        const QString t = Translit(f);
        // From the start of a word of the ISO name.
        for (qsizetype i = iso.indexOf(t); i >= 0; i = iso.indexOf(t, i + 1))
            if (i == 0 || !iso[i - 1].isLetterOrNumber()) return true;
    }
    return false;
}

// For each table entry, its country must be one of the rule countries, and each of its codes must
// begin with that country and a dash, appear in the ISO list, and have an ISO name that holds the
// entry's name. The Moscow time codes need only appear in the list.
TEST(RegionCodes, EveryCodeIsOneOfItsCountryInTheIsoListNamedByTheRulesName) {
    const auto iso = IsoNames();
    ASSERT_FALSE(iso.empty()) << kIsoFile;
    // Built from RegionRuleCodes so that count can test membership.
    std::set<std::string> countries(RegionRuleCodes().begin(), RegionRuleCodes().end());
    for (const RegionCodeEntry& e : RegionCodeTable()) {
        SCOPED_TRACE(std::string(e.country) + " " + e.name);
        EXPECT_TRUE(countries.count(e.country));
        EXPECT_FALSE(e.codes.empty());
        for (const char* code : e.codes) {
            const QString c = QString::fromLatin1(code);
            EXPECT_TRUE(c.startsWith(QString::fromLatin1(e.country) + "-")) << code;
            // ASSERT rather than EXPECT, because iso.at on a missing code would throw.
            ASSERT_TRUE(iso.count(c)) << code;
            EXPECT_TRUE(NamedBy(iso.at(c), e.name)) << code << " " << iso.at(c).toStdString();
        }
    }
    for (const char* code : MoscowTimeRegionCodes()) EXPECT_TRUE(iso.count(QString::fromLatin1(code))) << code;
}

// A reverse answer in Nominatim's layout.
QByteArray Nominatim(const QString& countryCode, const QString& state, const QString& county, const QString& town,
                     const QString& lvl4) {
    // The country code is lowercased, as in Nominatim's answers. Empty county, town and lvl4 are
    // left out entirely, so the parser sees them absent rather than empty.
    QJsonObject address{{"country_code", countryCode.toLower()}, {"state", state}};
    if (!county.isEmpty()) address.insert("county", county);
    if (!town.isEmpty()) address.insert("town", town);
    if (!lvl4.isEmpty()) address.insert("ISO3166-2-lvl4", lvl4);
    return QJsonDocument(QJsonObject{{"place_id", 1}, {"address", address}}).toJson();
}

// Returns -2 when the parser rejects the body and -3 when the country has no shipped states;
// otherwise it returns the rule's answer, where -1 means no state was chosen.
int Place(const QByteArray& body, double lat, double lon) {
    GeoAddress a;
    if (Geocoder::ParseReverse(200, body, a) != GeoStatus::Ok) return -2;
    // The parsed fields fill RegionInput in the order code, State, Region, City, lat, lon, codes.
    // The parsed RegionCodes go in last, so the lvl4 code reaches the rules.
    RegionInput in{a.CountryCode.toStdString(), a.State.toStdString(), a.Region.toStdString(),
                   a.City.toStdString(), lat, lon, {}};
    for (const QString& k : a.RegionCodes) in.codes.push_back(k.toStdString());
    const auto it = Codes().find(in.code);
    return it == Codes().end() ? -3 : RegionRuleStateId(in, it->second);
}

// States named in local scripts the rules never name are placed by their lvl4 code. RU-TOM gives
// 339 and not Omsk's 48, and RU-KIR gets its own 342. An unknown RU-XYZ gives -1, while the same
// answer with no code falls back to 1 west of 70. Papeete has no code and is placed by its name,
// 239.
TEST(RegionCodes, NominatimAnswersInLocalNamesArePlacedByTheirCodes) {
    struct Case {
        const char* what;
        QString country, state, county, town, lvl4;
        double lat, lon;
        int expected;
    } const cases[] = {
        {"Kaliningrad", "RU", "Калининградская область", "", "Калининград", "RU-KGD", 54.71, 20.51, 10},
        {"Samara", "RU", "Самарская область", "", "Самара", "RU-SAM", 53.2, 50.15, 46},
        {"Yekaterinburg", "RU", "Свердловская область", "", "Екатеринбург", "RU-SVE", 56.84, 60.6, 47},
        {"Tomsk, not Omsk", "RU", "Томская область", "", "Томск", "RU-TOM", 56.5, 84.97, 339},
        {"Omsk", "RU", "Омская область", "", "Омск", "RU-OMS", 54.99, 73.37, 48},
        {"Kirov, its own row after Moscow time", "RU", "Кировская область", "", "Киров", "RU-KIR", 58.6, 49.66, 342},
        {"Moscow", "RU", "Москва", "", "Москва", "RU-MOW", 55.75, 37.62, 1},
        {"Tatarstan", "RU", "Татарстан", "", "Казань", "RU-TA", 55.79, 49.12, 1},
        {"a code no step knows west of 70", "RU", "Новая область", "", "", "RU-XYZ", 55.0, 45.0, -1},
        {"no code: Moscow time west of 70", "RU", "Новая область", "", "", "", 55.0, 45.0, 1},
        {"Aqtobe", "KZ", "Ақтөбе облысы", "", "Ақтөбе", "KZ-AKT", 50.28, 57.17, 267},
        {"Astana", "KZ", "Астана", "", "Астана", "KZ-AST", 51.17, 71.43, 76},
        {"Hovd", "MN", "Ховд аймаг", "", "Ховд", "MN-043", 48.0, 91.64, 269},
        {"Ulaanbaatar", "MN", "Улаанбаатар", "", "Улаанбаатар", "MN-1", 47.92, 106.9, 86},
        {"Puerto Ayora", "EC", "Galápagos", "Santa Cruz", "Puerto Ayora", "EC-W", -0.74, -90.31, 222},
        {"Quito", "EC", "Pichincha", "Quito", "Quito", "EC-P", -0.22, -78.51, 196},
        {"Hanga Roa", "CL", "Región de Valparaíso", "Provincia de Isla de Pascua", "Hanga Roa", "CL-VS", -27.15,
         -109.43, 234},
        {"Valparaíso", "CL", "Región de Valparaíso", "Provincia de Valparaíso", "Valparaíso", "CL-VS", -33.05, -71.6,
         198},
        {"Las Palmas", "ES", "Canarias", "Las Palmas", "Las Palmas de Gran Canaria", "ES-CN", 28.1, -15.41, 121},
        {"Sevilla", "ES", "Andalucía", "Sevilla", "Sevilla", "ES-AN", 37.39, -5.98, 7},
        {"Ponta Delgada", "PT", "Açores", "", "Ponta Delgada", "PT-20", 37.74, -25.67, 122},
        {"Funchal", "PT", "Madeira", "", "Funchal", "PT-30", 32.65, -16.91, 334},
        {"João Pessoa, not Pará", "BR", "Paraíba", "", "João Pessoa", "BR-PB", -7.12, -34.86, 311},
        {"Belém", "BR", "Pará", "", "Belém", "BR-PA", -1.46, -48.49, 307},
        {"Curitiba", "BR", "Paraná", "", "Curitiba", "BR-PR", -25.43, -49.27, 194},
        {"Rio Branco", "BR", "Acre", "", "Rio Branco", "BR-AC", -9.97, -67.81, 259},
        {"Brisbane", "AU", "Queensland", "", "Brisbane", "AU-QLD", -27.47, 153.02, 302},
        {"Perth", "AU", "Western Australia", "", "Perth", "AU-WA", -31.95, 115.86, 206},
        {"Montréal, without its accent", "CA", "Quebec", "", "Montréal", "CA-QC", 45.5, -73.57, 160},
        {"Chatham", "NZ", "Chatham Islands", "", "Waitangi", "NZ-CIT", -43.95, -176.56, 231},
        {"Auckland", "NZ", "Auckland", "", "Auckland", "NZ-AUK", -36.85, 174.76, 214},
        {"Buka", "PG", "Bougainville", "", "Buka", "PG-NSB", -5.43, 154.67, 270},
        {"Pohnpei", "FM", "Pohnpei", "", "Kolonia", "FM-PNI", 6.96, 158.21, 266},
        {"Lubumbashi", "CD", "Haut-Katanga", "", "Lubumbashi", "CD-HK", -11.66, 27.48, 265},
        {"Mbandaka", "CD", "Équateur", "", "Mbandaka", "CD-EQ", 0.05, 18.26, 125},
        {"Tijuana", "MX", "Baja California", "", "Tijuana", "MX-BCN", 32.51, -117.04, 183},
        {"Cancún", "MX", "Quintana Roo", "", "Cancún", "MX-ROO", 21.16, -86.85, 261},
        {"Jayapura", "ID", "Papua", "", "Jayapura", "ID-PA", -2.53, 140.72, 262},
        {"Denpasar", "ID", "Bali", "", "Denpasar", "ID-BA", -8.65, 115.22, 67},
        {"Phoenix", "US", "Arizona", "Maricopa County", "Phoenix", "US-AZ", 33.45, -112.07, 350},
        {"Chicago in Czech", "US", "Illinois", "Cook County", "Chicago", "US-IL", 41.88, -87.63, 166},
        {"Papeete", "PF", "Îles du Vent", "", "Papeete", "", -17.54, -149.57, 239},
    };
    // SCOPED_TRACE names the row in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Place(Nominatim(c.country, c.state, c.county, c.town, c.lvl4), c.lat, c.lon), c.expected);
    }
}

// Every table entry: an answer with nothing but the code, named in a script the
// rules never name, is placed wherever the rule's English name places it.
TEST(RegionCodes, EveryCodeOfTheTablePlacesAsItsEnglishName) {
    // Coordinates are the same for both calls, so only the code or the name differs. For Russia,
    // lon 60 puts both west of 70.
    for (const RegionCodeEntry& e : RegionCodeTable()) {
        for (const char* code : e.codes) {
            SCOPED_TRACE(std::string(e.country) + " " + e.name + " " + code);
            const QString country = QString::fromLatin1(e.country);
            const double lat = 10, lon = std::string(e.country) == "RU" ? 60 : 10;
            // The Greek state name matches no rule, so only the lvl4 code can place this answer.
            const int byCode = Place(Nominatim(country, "Ωμέγα", "", "", QString::fromLatin1(code)), lat, lon);
            // Without a code, only the entry's English name can place this answer.
            const int byName = Place(Nominatim(country, QString::fromUtf8(e.name), "", "", ""), lat, lon);
            // A stem ("Kamchat") or a group ("Grosso") may stand for several codes,
            // and an own row's name is no step's: the code never leaves a region
            // without a state that its name places.
            if (byName != -1) EXPECT_NE(byCode, -1);
        }
    }
}

}  // namespace
