// The region rules: one table of cases per country against the shipped states
// table, a chosen ID missing among the code's rows, and every ID the rules
// can choose present in the shipped "Stat" with its code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "people/mista/regions.h"
#include "people/support/shipped_states.h"

namespace {

// The shipped state IDs by country code, the same source the region codes tests use.
const std::map<std::string, std::set<int>>& Codes() { return peopletest::ShippedStateCodes(); }

// One row: State, Region and City as a reverse answer gives them, the coordinates, and the
// expected state ID, where -1 means none is chosen.
struct Case {
    std::string State, Region, City;
    double lat, lon;
    int expected;
};

// The ASSERT ends a country's rows when the shipped table lacks its code, because Codes().at would
// throw. The input here has six fields, so no region codes are given and only the names and
// coordinates decide.
void Check(const std::string& code, const std::vector<Case>& cases) {
    ASSERT_TRUE(Codes().count(code)) << code;
    for (const Case& c : cases) {
        // Each row runs against the code's full set of shipped IDs.
        const RegionInput in{code, c.State, c.Region, c.City, c.lat, c.lon};
        EXPECT_EQ(RegionRuleStateId(in, Codes().at(code)), c.expected)
            << code << " \"" << c.State << "\" \"" << c.Region << "\" \"" << c.City << "\" " << c.lat << " " << c.lon;
    }
}

TEST(RegionRules, FrenchPolynesia) {
    // In the last row, "Marquises" in the state and "Gambier Islands" in the region both match.
    // The result is 240, so a later step overrides an earlier match.
    Check("PF", {{"Îles du Vent", "", "Papeete", -17.5, -149.6, 239},
                 {"Îles Marquises", "", "", -9, -140, 240},
                 {"Îles Tuamotu-Gambier", "Gambier Islands", "", -23, -135, 241},
                 {"Marquises", "Gambier Islands", "", -23, -135, 240}});  // the later step wins
}

TEST(RegionRules, Russia) {
    // Russia runs from 10 in the west to 54 in the east. A region with no rule gets 1 only when
    // lon is below 70: 69.99 gives 1 and 70 gives -1. "Kemerovskaya" gets 337 but "Kemerovo" gets
    // -1, so the rule's text is matched as written.
    Check("RU", {{"Kaliningrad Oblast", "", "", 54.7, 20.5, 10},
                 {"Kamchatka Krai", "", "", 53, 158.6, 54},
                 {"Chukotka", "", "", 64.7, 177.5, 54},
                 {"Magadan Oblast", "", "", 59.6, 150.8, 53},
                 {"Primorsky Krai", "", "", 43.1, 131.9, 52},
                 {"Zabaykalsky Krai", "", "", 52, 113.5, 51},
                 {"Irkutsk Oblast", "", "", 52.3, 104.3, 50},
                 {"Novosibirsk Oblast", "", "", 55, 82.9, 49},
                 {"Omsk Oblast", "", "", 55, 73.4, 48},  // "Omsk" and nothing else
                 {"Sverdlovsk Oblast", "", "", 56.8, 60.6, 47},
                 {"Samarskaya oblast", "", "", 53.2, 50.1, 46},
                 {"Moscow", "", "", 55.75, 37.62, 1},       // no list, west of 70
                 {"Tatarstan", "", "", 55.8, 69.99, 1},
                 {"Sakha Republic", "", "", 62, 70, -1},    // no list, not west of 70
                 {"Sakha Republic", "", "", 62, 129.7, -1},
                 // Regions whose clocks differ from their shared row get their own.
                 {"Tomsk Oblast", "", "", 56.5, 84.95, 339},
                 {"Altai Krai", "", "", 53.3, 83.8, 335},
                 {"Krasnoyarsk Krai", "", "", 56, 92.9, 336},
                 {"Kemerovskaya oblast", "", "", 55.35, 86.1, 337},
                 {"Kemerovo Oblast", "", "", 55.35, 86.1, -1},  // not the stem the rule names
                 {"Sakhalin Oblast", "", "", 46.96, 142.7, 338},
                 {"Amurskaya oblast", "", "", 50.3, 127.5, 340},
                 {"Ulyanovsk Oblast", "", "", 54.3, 48.4, 344},
                 {"Astrakhanskaya oblast", "", "", 46.35, 48.04, 341},
                 {"Volgograd Oblast", "", "", 48.7, 44.5, 345},
                 {"Saratov Oblast", "", "", 51.5, 46, 343},
                 {"Kirov Oblast", "", "", 58.6, 49.7, 342}});
}

TEST(RegionRules, UnitedStates) {
    // County and city pick rows within a state. Malheur gives 164 at lat 42.5 and 165 at 42.51, so
    // 42.5 itself falls on the 164 side. Arizona's Apache County gives 166, while Maricopa has its
    // own row, 350. Puerto Rico has no row and gives -1.
    Check("US", {{"Alaska", "Anchorage", "Anchorage", 61.2, -149.9, 163},
                 {"Alaska", "Aleutians West Census Area", "Unalaska", 53.9, -166.5, 168},
                 {"Alaska", "Juneau City and Borough", "Juneau", 58.3, -134.4, 349},
                 {"Hawaii", "Honolulu County", "Honolulu", 21.3, -157.9, 168},
                 {"California", "Los Angeles County", "Los Angeles", 34, -118.2, 164},
                 {"Colorado", "Denver County", "Denver", 39.7, -105, 165},
                 {"Illinois", "Cook County", "Chicago", 41.9, -87.6, 166},
                 {"New York", "New York County", "New York", 40.7, -74, 167},
                 {"Nevada", "Elko County", "West Wendover", 40.7, -114, 165},
                 {"Nevada", "Clark County", "Las Vegas", 36.2, -115.1, 164},
                 {"Arizona", "Apache County", "St. Johns", 34.5, -109.4, 166},
                 {"Arizona", "Maricopa County", "Phoenix", 33.4, -112.1, 350},  // its own row
                 {"Oregon", "Malheur County", "", 42.5, -117.5, 164},
                 {"Oregon", "Malheur County", "", 42.51, -117.5, 165},
                 {"North Dakota", "Stark County", "Dickinson", 46.9, -102.8, 165},
                 {"North Dakota", "Starkweather", "", 48.4, -99, 166},  // "Stark " needs its blank
                 {"Kentucky", "Greenup County", "Greenup", 38.6, -82.8, 166},  // contains "Green"
                 {"Kentucky", "Pike County", "Pikeville", 37.5, -82.5, 167},
                 {"Tennessee", "Knox County", "Knoxville", 36, -83.9, 167},
                 {"Tennessee", "Davidson County", "Nashville", 36.2, -86.8, 166},
                 {"Indiana", "Lake County", "Gary", 41.6, -87.3, 166},
                 {"Indiana", "Marion County", "Indianapolis", 39.8, -86.2, 348},
                 {"Michigan", "Gogebic County", "Ironwood", 46.5, -90.2, 166},
                 {"Michigan", "Wayne County", "Detroit", 42.3, -83, 347},
                 {"Florida", "Escambia County", "Pensacola", 30.4, -87.2, 166},
                 {"Florida", "Miami-Dade County", "Miami", 25.8, -80.2, 167},
                 {"Idaho", "Kootenai County", "Coeur d'Alene", 47.7, -116.8, 164},
                 {"Puerto Rico", "", "San Juan", 18.5, -66.1, -1}});
}

TEST(RegionRules, Australia) {
    // Lord Howe Island as city gives 228 inside New South Wales; the rest of the state and the
    // Capital Territory share 208. Each other state has its own row, and Jervis Bay gives -1.
    Check("AU", {{"Western Australia", "", "Perth", -31.9, 115.9, 206},
                 {"South Australia", "", "Adelaide", -34.9, 138.6, 207},
                 {"Northern Territory", "", "Darwin", -12.5, 130.8, 303},
                 {"New South Wales", "", "Sydney", -33.9, 151.2, 208},
                 {"Australian Capital Territory", "", "Canberra", -35.3, 149.1, 208},
                 {"Queensland", "", "Brisbane", -27.5, 153, 302},
                 {"Victoria", "", "Melbourne", -37.8, 145, 305},
                 {"Tasmania", "", "Hobart", -42.9, 147.3, 304},
                 {"New South Wales", "", "Lord Howe Island", -31.55, 159.08, 228},
                 {"Jervis Bay Territory", "", "", -35.1, 150.7, -1}});
}

TEST(RegionRules, Canada) {
    // Ontario splits by longitude: -90 gives 159 and -89.99 gives 160, so -90 itself falls west.
    // Québec gives 160 at 48, -63 and 161 at 50.2, -61.8. British Columbia and Yukon give -1.
    Check("CA", {{"Alberta", "", "Calgary", 51, -114, 158},
                 {"Manitoba", "", "Winnipeg", 49.9, -97.1, 159},
                 {"Saskatchewan", "", "Regina", 50.4, -104.6, 317},
                 {"Saskatchewan", "", "Swift Current", 50.3, -107.8, 318},
                 {"New Brunswick", "", "Moncton", 46.1, -64.8, 316},
                 {"Nova Scotia", "Halifax County", "Halifax", 44.6, -63.6, 161},
                 {"Nova Scotia", "Cape Breton Regional Municipality", "Sydney", 46.1, -60.2, 315},
                 {"Ontario", "", "", 49, -90, 159},
                 {"Ontario", "", "", 49, -89.99, 160},
                 {"Nunavut", "", "", 63.7, -85, 159},
                 {"Nunavut", "", "Iqaluit", 63.7, -68.5, 160},
                 {"Québec", "", "", 48, -63, 160},
                 {"Québec", "", "", 50.2, -61.8, 161},
                 {"British Columbia", "", "Vancouver", 49.3, -123.1, -1},
                 {"Yukon", "", "Whitehorse", 60.7, -135, -1}});
}

TEST(RegionRules, NewZealandBrazilMexico) {
    Check("NZ", {{"Chatham Islands", "", "", -44, -176.5, 231}, {"Auckland", "", "Auckland", -36.8, 174.8, 214}});
    // Amazonas splits by longitude: -68.6 gives 259 and -68.59 gives 195. Pará gives 307, while
    // Paraíba and Paraná give 311 and 194, so "Pará" is not matched as their prefix.
    Check("BR", {{"Pernambuco", "Fernando de Noronha", "", -3.85, -32.4, 260},
                 {"Espírito Santo", "Vitória", "Vitória", -20.3, -40.3, 260},
                 {"Acre", "", "Rio Branco", -9.97, -67.8, 259},
                 {"Amazonas", "", "", -7, -68.6, 259},
                 {"Amazonas", "", "Manaus", -3.1, -68.59, 195},
                 {"São Paulo", "", "São Paulo", -23.5, -46.6, 194},
                 {"Rio de Janeiro", "", "Rio de Janeiro", -22.9, -43.2, 194},
                 {"Mato Grosso", "", "Cuiabá", -15.6, -56.1, 310},
                 {"Mato Grosso do Sul", "", "Campo Grande", -20.5, -54.6, 309},
                 {"Rondônia", "", "Porto Velho", -8.8, -63.9, 313},
                 {"Roraima", "", "Boa Vista", 2.8, -60.7, 308},
                 {"Bahia", "", "Salvador", -13, -38.5, 306},
                 {"Pará", "", "Belém", -1.46, -48.5, 307},
                 {"Paraná", "", "Curitiba", -25.4, -49.3, 194},
                 {"Ceará", "", "Fortaleza", -3.7, -38.5, 311},
                 {"Paraíba", "", "João Pessoa", -7.1, -34.9, 311},
                 {"Alagoas", "", "Maceió", -9.7, -35.7, 312},
                 {"Pernambuco", "", "Recife", -8.05, -34.9, 314}});
    // Chihuahua the state gives 326 for the city of Chihuahua but 327 for Ciudad Juárez, so the
    // city can move a row within one state.
    Check("MX", {{"Baja California", "", "Tijuana", 32.5, -117, 183},
                 {"Baja California Sur", "", "La Paz", 24.1, -110.3, 184},
                 {"Sinaloa", "", "Mazatlán", 23.2, -106.4, 184},
                 {"Sonora", "", "Hermosillo", 29.1, -111, 328},
                 {"Chihuahua", "", "Chihuahua", 28.6, -106.1, 326},
                 {"Chihuahua", "", "Ciudad Juárez", 31.7, -106.4, 327},
                 {"Quintana Roo", "", "Cancún", 21.2, -86.8, 261},
                 {"Ciudad de México", "", "Mexico City", 19.4, -99.1, 185},
                 {"Jalisco", "", "Guadalajara", 20.7, -103.3, 185},
                 {"Yucatán", "", "Mérida", 21, -89.6, 330},
                 {"Nuevo León", "", "Monterrey", 25.7, -100.3, 331},
                 {"Tamaulipas", "", "Reynosa", 26.1, -98.3, 329}});
}

TEST(RegionRules, IndonesiaKiribatiChileCongoEcuador) {
    // Jakarta gives -1, while other Java and Sumatra rows give 66.
    Check("ID", {{"Jawa Barat", "", "Bandung", -6.9, 107.6, 66},
                 {"Aceh", "", "", 5.5, 95.3, 66},
                 {"Kalimantan Barat", "", "Pontianak", 0, 109.3, 320},
                 {"Bali", "", "Denpasar", -8.65, 115.2, 67},
                 {"Sulawesi Selatan", "", "Makassar", -5.1, 119.4, 67},
                 {"Papua", "", "Jayapura", -2.5, 140.7, 262},
                 {"Maluku Utara", "", "", 0.8, 127.4, 262},
                 {"Daerah Khusus Ibukota Jakarta", "", "Jakarta", -6.2, 106.8, -1}});
    // Kiribati rows carry no names, so coordinates alone choose. Lon 173 gives 211 at lat -1 but
    // -1 at lat 1.4. Lon -157.4 at lat 1.9 gives 264, and 0, -157 gives -1.
    Check("KI", {{"", "", "", -1, 173, 211},
                 {"", "", "", -3, -171, 263},
                 {"", "", "", 1.9, -157.4, 264},
                 {"", "", "Tarawa", 1.4, 173, -1},  // north and east: undetermined
                 {"", "", "", 0, -157, -1},
                 {"", "", "", -1, 0, -1}});
    Check("CL", {{"Valparaíso", "Isla de Pascua", "Hanga Roa", -27.1, -109.4, 234},
                 {"Región Metropolitana", "Santiago", "Santiago", -33.4, -70.6, 198}});
    Check("CD", {{"Kinshasa", "", "Kinshasa", -4.3, 15.3, 125},
                 {"Equator", "", "", 0, 18.3, 125},
                 {"Katanga", "", "Lubumbashi", -11.7, 27.5, 265}});
    // "Islas Galápagos" gives 222 but "Galápagos" alone gives 196, so the state text must match
    // the rule's own form.
    Check("EC", {{"Islas Galápagos", "", "", -0.9, -89.6, 222}, {"Pichincha", "", "Quito", -0.2, -78.5, 196},
                 {"Galápagos", "", "", -0.9, -89.6, 196}});
}

TEST(RegionRules, MicronesiaKazakhstanMongoliaPapuaPortugalSpain) {
    // An unknown state in Micronesia gives -1.
    Check("FM", {{"Chuuk", "", "", 7.4, 151.8, 209}, {"Yap", "", "", 9.5, 138.1, 209},
                 {"Pohnpei", "", "Palikir", 6.9, 158.2, 266}, {"Kosrae", "", "", 5.3, 163, 266},
                 {"Somewhere", "", "", 6, 150, -1}});
    Check("KZ", {{"Almaty", "", "Almaty", 43.2, 76.9, 76},
                 {"Aktobe Region", "", "Aktobe", 50.3, 57.2, 267},
                 {"West Kazakhstan Region", "", "Oral", 51.2, 51.4, 323},
                 {"Atyrau Region", "", "Atyrau", 47.1, 51.9, 322},
                 {"Mangystau Region", "", "Aktau", 43.65, 51.2, 321},
                 {"Kostanay Region", "", "Kostanay", 53.2, 63.6, 324},
                 {"Kyzylorda Region", "", "Kyzylorda", 44.85, 65.5, 325}});
    Check("MN", {{"Khovd", "", "", 48, 91.6, 269}, {"Uvs", "", "", 50, 92, 269},
                 {"Ulaanbaatar", "", "Ulaanbaatar", 47.9, 106.9, 86}});
    Check("PG", {{"Autonomous Region of Bougainville", "", "", -6.2, 155.5, 270},
                 {"National Capital District", "", "Port Moresby", -9.4, 147.2, 216}});
    Check("PT", {{"Açores", "", "Ponta Delgada", 37.7, -25.7, 122},
                 {"Região Autónoma da Madeira", "", "Funchal", 32.65, -16.9, 334},
                 {"Lisboa", "", "Lisboa", 38.7, -9.1, 13}});
    // Only the exact state "Canarias" gives 121. "Islas Canarias" falls to the country's otherwise
    // row, 7, like Madrid.
    Check("ES", {{"Canarias", "", "Las Palmas", 28.1, -15.4, 121},
                 {"Islas Canarias", "", "", 28.1, -15.4, 7},  // only exactly "Canarias"
                 {"Comunidad de Madrid", "", "Madrid", 40.4, -3.7, 7}});
}

// Each case copies a code's shipped IDs and erases one. A step that chooses a missing ID does not
// choose it. The Alaska case shows that such a step leaves an earlier choice, 163, standing. A
// missing own row falls back to the shared row, 302 to 208. A missing otherwise row, a code with
// no rule (AR) and an empty code all give -1.
TEST(RegionRules, AChosenIdMissingAmongTheCodesRowsLeavesTheChoice) {
    std::set<int> us = Codes().at("US");
    us.erase(166);
    // Greenup names 166: missing, so nothing is chosen.
    EXPECT_EQ(RegionRuleStateId({"US", "Kentucky", "Greenup County", "", 38.6, -82.8}, us), -1);
    // Alaska with the Aleutians: 163, then 168 missing: 163 stays.
    std::set<int> alaska = Codes().at("US");
    alaska.erase(168);
    EXPECT_EQ(RegionRuleStateId({"US", "Alaska", "Aleutians West", "", 52, -174}, alaska), 163);
    // A region's own row missing: the shared row.
    std::set<int> au = Codes().at("AU");
    au.erase(302);
    EXPECT_EQ(RegionRuleStateId({"AU", "Queensland", "", "Brisbane", -27.5, 153}, au), 208);
    // An "otherwise" row missing.
    std::set<int> es = Codes().at("ES");
    es.erase(7);
    EXPECT_EQ(RegionRuleStateId({"ES", "Andalucía", "", "Sevilla", 37.4, -6}, es), -1);
    // A code without a rule, and an empty code.
    EXPECT_EQ(RegionRuleStateId({"AR", "Córdoba", "", "", -31.4, -64.2}, Codes().at("AR")), -1);
    EXPECT_EQ(RegionRuleStateId({"", "Queensland", "", "", -27.5, 153}, Codes().at("AU")), -1);
}

TEST(RegionRules, EveryIdTheyCanChooseIsShippedWithItsCode) {
    // The rules list holds nineteen codes, starting with PF and ending with ES.
    EXPECT_EQ(RegionRuleCodes().size(), 19u);
    EXPECT_EQ(RegionRuleCodes().front(), "PF");
    EXPECT_EQ(RegionRuleCodes().back(), "ES");
    // Every code and ID pair the rules can return must be shipped under that code, or they could
    // choose a state that does not exist.
    for (const auto& [code, id] : RegionRuleIds()) {
        ASSERT_TRUE(Codes().count(code)) << code;
        EXPECT_TRUE(Codes().at(code).count(id)) << code << " " << id;
    }
    // Each of the nineteen codes spans several rows as shipped.
    for (const std::string& code : RegionRuleCodes()) EXPECT_GE(Codes().at(code).size(), 2u) << code;
}

}  // namespace
