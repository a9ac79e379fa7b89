"""Hand-kept tables of the geographic seed: the states that the program
splits into time-zone regions (with the IDs the places window's region
rules choose), the names of the rows split off for zones whose clocks
differ from their row's, capitals that must be listed, and the places of
states that the GeoNames list has no city for.  Names that mend the
sources' names are in names.py."""

# Countries split into regions.  Each region: (ID or None for a free ID,
# representative zone, zones of its cities, name suffix CZ, SK, EN).  The
# first region of a country is its default (cities whose zone no region
# lists).  The zone of a row that covers several regions with different
# summer time is that of its largest city.
REGIONS = {
    "RU": [
        (1, "Europe/Moscow", ["Europe/Moscow", "Europe/Kirov", "Europe/Volgograd", "Europe/Simferopol"],
         "Moskva", "Moskva", "Moscow"),
        (10, "Europe/Kaliningrad", ["Europe/Kaliningrad"], "Kaliningrad", "Kaliningrad", "Kaliningrad"),
        (46, "Europe/Samara", ["Europe/Samara", "Europe/Astrakhan", "Europe/Saratov", "Europe/Ulyanovsk"],
         "Samara", "Samara", "Samara"),
        (47, "Asia/Yekaterinburg", ["Asia/Yekaterinburg"], "Jekatěrinburg", "Jekaterinburg", "Yekaterinburg"),
        (48, "Asia/Omsk", ["Asia/Omsk"], "Omsk", "Omsk", "Omsk"),
        (49, "Asia/Novosibirsk", ["Asia/Novosibirsk", "Asia/Krasnoyarsk", "Asia/Barnaul", "Asia/Tomsk",
                                  "Asia/Novokuznetsk"],
         "Krasnojarsk, Novosibirsk", "Krasnojarsk, Novosibirsk", "Krasnoyarsk, Novosibirsk"),
        (50, "Asia/Irkutsk", ["Asia/Irkutsk"], "Irkutsk", "Irkutsk", "Irkutsk"),
        (51, "Asia/Chita", ["Asia/Chita", "Asia/Yakutsk", "Asia/Khandyga"],
         "Jakutsk, Čita", "Jakutsk, Čita", "Yakutsk, Chita"),
        (52, "Asia/Vladivostok", ["Asia/Vladivostok", "Asia/Ust-Nera"], "Vladivostok", "Vladivostok", "Vladivostok"),
        (53, "Asia/Magadan", ["Asia/Magadan", "Asia/Sakhalin", "Asia/Srednekolymsk"],
         "Magadan", "Magadan", "Magadan"),
        (54, "Asia/Kamchatka", ["Asia/Kamchatka", "Asia/Anadyr"], "Kamčatka", "Kamčatka", "Kamchatka"),
    ],
    "ES": [
        (7, "Europe/Madrid", ["Europe/Madrid", "Africa/Ceuta"], "pevnina", "pevnina", "mainland"),
        (121, "Atlantic/Canary", ["Atlantic/Canary"], "Kanárské ostrovy", "Kanárske ostrovy", "Canary Islands"),
    ],
    "PT": [
        (13, "Europe/Lisbon", ["Europe/Lisbon", "Atlantic/Madeira"], "pevnina", "pevnina", "mainland"),
        (122, "Atlantic/Azores", ["Atlantic/Azores"], "Azory", "Azory", "Azores"),
    ],
    "US": [
        (167, "America/New_York", ["America/New_York", "America/Detroit", "America/Kentucky/Louisville",
                                   "America/Kentucky/Monticello", "America/Indiana/Indianapolis",
                                   "America/Indiana/Vincennes", "America/Indiana/Winamac",
                                   "America/Indiana/Marengo", "America/Indiana/Petersburg",
                                   "America/Indiana/Vevay", "America/Indianapolis", "America/Louisville"],
         "východní čas", "východný čas", "Eastern"),
        (163, "America/Anchorage", ["America/Anchorage", "America/Juneau", "America/Sitka",
                                    "America/Metlakatla", "America/Yakutat", "America/Nome"],
         "Aljaška", "Aljaška", "Alaska"),
        (164, "America/Los_Angeles", ["America/Los_Angeles"], "pacifický čas", "pacifický čas", "Pacific"),
        (165, "America/Denver", ["America/Denver", "America/Boise", "America/Phoenix"],
         "horský čas", "horský čas", "Mountain"),
        (166, "America/Chicago", ["America/Chicago", "America/Indiana/Tell_City", "America/Indiana/Knox",
                                  "America/Menominee", "America/North_Dakota/Center",
                                  "America/North_Dakota/New_Salem", "America/North_Dakota/Beulah"],
         "centrální čas", "centrálny čas", "Central"),
        (168, "Pacific/Honolulu", ["Pacific/Honolulu", "America/Adak"],
         "Havaj a Aleuty", "Havaj a Aleuty", "Hawaii and Aleutians"),
    ],
    "CA": [
        (160, "America/Toronto", ["America/Toronto", "America/Iqaluit", "America/Atikokan", "America/Nipigon",
                                  "America/Thunder_Bay", "America/Montreal"],
         "východní čas", "východný čas", "Eastern"),
        (158, "America/Edmonton", ["America/Edmonton", "America/Cambridge_Bay", "America/Inuvik",
                                   "America/Creston", "America/Dawson_Creek", "America/Fort_Nelson",
                                   "America/Whitehorse", "America/Dawson", "America/Yellowknife"],
         "horský čas", "horský čas", "Mountain"),
        (159, "America/Winnipeg", ["America/Winnipeg", "America/Resolute", "America/Rankin_Inlet",
                                   "America/Regina", "America/Swift_Current"],
         "centrální čas", "centrálny čas", "Central"),
        (161, "America/Halifax", ["America/Halifax", "America/Glace_Bay", "America/Moncton",
                                  "America/Goose_Bay", "America/Blanc-Sablon"],
         "atlantický čas", "atlantický čas", "Atlantic"),
        # Two regions that the region rules do not choose; without them
        # British Columbia and Newfoundland would have a wrong offset.
        (None, "America/Vancouver", ["America/Vancouver"], "pacifický čas", "pacifický čas", "Pacific"),
        (None, "America/St_Johns", ["America/St_Johns"], "Newfoundland", "Newfoundland", "Newfoundland"),
    ],
    "AU": [
        (208, "Australia/Sydney", ["Australia/Sydney", "Australia/Melbourne", "Australia/Hobart",
                                   "Australia/Brisbane", "Australia/Lindeman", "Antarctica/Macquarie"],
         "východní čas", "východný čas", "Eastern"),
        (206, "Australia/Perth", ["Australia/Perth", "Australia/Eucla"], "Západní Austrálie",
         "Západná Austrália", "Western Australia"),
        (207, "Australia/Adelaide", ["Australia/Adelaide", "Australia/Darwin", "Australia/Broken_Hill"],
         "střední čas", "stredný čas", "Central"),
        (228, "Australia/Lord_Howe", ["Australia/Lord_Howe"], "Lord Howe", "Lord Howe", "Lord Howe Island"),
    ],
    "NZ": [
        (214, "Pacific/Auckland", ["Pacific/Auckland"], "", "", ""),
        (231, "Pacific/Chatham", ["Pacific/Chatham"], "Chathamské ostrovy", "Chathamské ostrovy",
         "Chatham Islands"),
    ],
    "BR": [
        (194, "America/Sao_Paulo", ["America/Sao_Paulo", "America/Belem", "America/Fortaleza",
                                    "America/Recife", "America/Araguaina", "America/Maceio",
                                    "America/Bahia", "America/Santarem"],
         "Brasília", "Brasília", "Brasília"),
        (195, "America/Manaus", ["America/Manaus", "America/Campo_Grande", "America/Cuiaba",
                                 "America/Porto_Velho", "America/Boa_Vista"],
         "Amazonie", "Amazónia", "Amazon"),
        (259, "America/Rio_Branco", ["America/Rio_Branco", "America/Eirunepe"], "Acre", "Acre", "Acre"),
        (260, "America/Noronha", ["America/Noronha"], "Fernando de Noronha", "Fernando de Noronha",
         "Fernando de Noronha"),
    ],
    "MX": [
        (185, "America/Mexico_City", ["America/Mexico_City", "America/Merida", "America/Monterrey",
                                      "America/Matamoros", "America/Bahia_Banderas", "America/Chihuahua",
                                      "America/Ojinaga"],
         "centrální čas", "centrálny čas", "Central"),
        (183, "America/Tijuana", ["America/Tijuana", "America/Ensenada"], "pacifický čas", "pacifický čas",
         "Pacific"),
        (184, "America/Mazatlan", ["America/Mazatlan", "America/Hermosillo", "America/Ciudad_Juarez"],
         "horský čas", "horský čas", "Mountain"),
        (261, "America/Cancun", ["America/Cancun"], "Quintana Roo", "Quintana Roo", "Quintana Roo"),
    ],
    "ID": [
        (66, "Asia/Jakarta", ["Asia/Jakarta", "Asia/Pontianak"], "západ", "západ", "Western"),
        (67, "Asia/Makassar", ["Asia/Makassar"], "střed", "stred", "Central"),
        (262, "Asia/Jayapura", ["Asia/Jayapura"], "východ", "východ", "Eastern"),
    ],
    "KI": [
        (211, "Pacific/Tarawa", ["Pacific/Tarawa"], "Gilbertovy ostrovy", "Gilbertove ostrovy",
         "Gilbert Islands"),
        (263, "Pacific/Kanton", ["Pacific/Kanton", "Pacific/Enderbury"], "Fénixovy ostrovy",
         "Fénixove ostrovy", "Phoenix Islands"),
        (264, "Pacific/Kiritimati", ["Pacific/Kiritimati"], "Rovníkové ostrovy", "Rovníkové ostrovy",
         "Line Islands"),
    ],
    "CL": [
        (198, "America/Santiago", ["America/Santiago", "America/Punta_Arenas", "America/Coyhaique"],
         "pevnina", "pevnina", "mainland"),
        (234, "Pacific/Easter", ["Pacific/Easter"], "Velikonoční ostrov", "Veľkonočný ostrov", "Easter Island"),
    ],
    "CD": [
        (125, "Africa/Kinshasa", ["Africa/Kinshasa"], "Kinshasa", "Kinshasa", "Kinshasa"),
        (265, "Africa/Lubumbashi", ["Africa/Lubumbashi"], "Lubumbashi", "Lubumbashi", "Lubumbashi"),
    ],
    "EC": [
        (196, "America/Guayaquil", ["America/Guayaquil"], "pevnina", "pevnina", "mainland"),
        (222, "Pacific/Galapagos", ["Pacific/Galapagos"], "Galapágy", "Galapágy", "Galápagos"),
    ],
    "FM": [
        (266, "Pacific/Pohnpei", ["Pacific/Pohnpei", "Pacific/Kosrae", "Pacific/Ponape"],
         "Pohnpei, Kosrae", "Pohnpei, Kosrae", "Pohnpei, Kosrae"),
        (209, "Pacific/Chuuk", ["Pacific/Chuuk", "Pacific/Truk"], "Chuuk, Yap", "Chuuk, Yap", "Chuuk, Yap"),
    ],
    "KZ": [
        (76, "Asia/Almaty", ["Asia/Almaty", "Asia/Qyzylorda", "Asia/Qostanay"], "východ", "východ", "east"),
        (267, "Asia/Aqtobe", ["Asia/Aqtobe", "Asia/Aqtau", "Asia/Atyrau", "Asia/Oral"], "západ", "západ", "west"),
    ],
    "MN": [
        (86, "Asia/Ulaanbaatar", ["Asia/Ulaanbaatar", "Asia/Choibalsan"], "Ulánbátar", "Ulanbátar", "Ulaanbaatar"),
        (269, "Asia/Hovd", ["Asia/Hovd"], "Chovd", "Chovd", "Hovd"),
    ],
    "PG": [
        (216, "Pacific/Port_Moresby", ["Pacific/Port_Moresby"], "", "", ""),
        (270, "Pacific/Bougainville", ["Pacific/Bougainville"], "Bougainville", "Bougainville", "Bougainville"),
    ],
    "PF": [
        (239, "Pacific/Tahiti", ["Pacific/Tahiti"], "Tahiti", "Tahiti", "Tahiti"),
        (240, "Pacific/Marquesas", ["Pacific/Marquesas"], "Markézy", "Markézy", "Marquesas"),
        (241, "Pacific/Gambier", ["Pacific/Gambier"], "Gambierovy ostrovy", "Gambierove ostrovy", "Gambier"),
    ],
}

# Home states get low IDs so that they are easy to remember.
FIXED_IDS = {"CZ": 2, "SK": 3}

# States outside the ISO list of tzdata that the GeoNames list has cities of.
EXTRA_STATES = {
    "XK": ("Kosovo", "Kosovo", "Kosovo", "Europe/Belgrade"),
}

# Zones of the states that zone.tab gives none (uninhabited islands).
ZONE_OF_UNLISTED = {"BV": "Europe/Oslo", "HM": "Indian/Kerguelen"}

# Capitals (GeoNames English names) that must be listed even where they are
# not among a state's largest cities.
CAPITALS = {
    "US": ["Washington D.C."], "CA": ["Ottawa"], "AU": ["Canberra"], "NZ": ["Wellington"],
    "IN": ["New Delhi"], "PK": ["Islamabad"], "NG": ["Abuja"], "TZ": ["Dodoma"], "CI": ["Yamoussoukro"],
    "LK": ["Sri Jayewardenepura Kotte", "Colombo"], "CH": ["Bern"], "BR": ["Brasília"], "TR": ["Ankara"],
    "ZA": ["Pretoria", "Cape Town"], "BO": ["Sucre", "La Paz"], "MM": ["Nay Pyi Taw"], "KZ": ["Nur-Sultan"],
    "MY": ["Kuala Lumpur", "Putrajaya"], "CN": ["Beijing"], "VN": ["Hanoi"], "MA": ["Rabat"],
    "BZ": ["Belmopan"], "MT": ["Valletta"], "LI": ["Vaduz"], "SM": ["San Marino"], "PW": ["Ngerulmud"],
    "FM": ["Palikir"], "MH": ["Majuro"], "SZ": ["Mbabane", "Lobamba"], "BI": ["Gitega"],
    "PH": ["Manila"], "ID": ["Jakarta"], "JP": ["Tokyo"], "DE": ["Berlin"], "IT": ["Rome"],
    "RU": ["Moscow"], "ES": ["Madrid"], "FR": ["Paris"], "GB": ["London"], "MX": ["Mexico City"],
    "AR": ["Buenos Aires"], "CO": ["Bogotá"], "PE": ["Lima"], "VE": ["Caracas"], "CL": ["Santiago"],
    "EC": ["Quito"], "IR": ["Tehran"], "IQ": ["Baghdad"], "SA": ["Riyadh"], "EG": ["Cairo"],
    "DZ": ["Algiers"], "UA": ["Kyiv"], "PL": ["Warsaw"], "KE": ["Nairobi"], "ET": ["Addis Ababa"],
    "CD": ["Kinshasa"], "BD": ["Dhaka"], "TH": ["Bangkok"], "KR": ["Seoul"], "AF": ["Kabul"],
    "UZ": ["Tashkent"], "BY": ["Minsk"], "RO": ["Bucharest"], "AT": ["Vienna"], "HU": ["Budapest"],
    "BE": ["Brussels"], "NL": ["Amsterdam"], "PT": ["Lisbon"], "GR": ["Athens"], "SE": ["Stockholm"],
    "NO": ["Oslo"], "FI": ["Helsinki"], "DK": ["Copenhagen"], "IE": ["Dublin"], "IL": ["Jerusalem"],
    "SY": ["Damascus"], "CM": ["Yaoundé"], "GH": ["Accra"], "SN": ["Dakar"], "SD": ["Khartoum"],
    "AO": ["Luanda"], "MZ": ["Maputo"], "NP": ["Kathmandu"], "TW": ["Taipei"], "KP": ["Pyongyang"],
}

# Cities whose GeoNames zone is out of date: GeoNames ID -> tzdata zone.
PLACE_ZONES = {
    "4013708": "America/Ciudad_Juarez",  # Ciudad Juárez: GeoNames still has America/Ojinaga
}

# Rows split off a shipped row because the zone of some of its places has
# other clocks than the row's zone on some day from 1970 on (the generator
# finds them).  (code, zone) -> the region's name suffix (CZ, SK, EN).
SPLIT_REGIONS = {
    ("AR", "America/Argentina/Cordoba"): ("Córdoba", "Córdoba", "Córdoba"),
    ("AR", "America/Argentina/Jujuy"): ("Jujuy", "Jujuy", "Jujuy"),
    ("AR", "America/Argentina/Mendoza"): ("Mendoza", "Mendoza", "Mendoza"),
    ("AR", "America/Argentina/Salta"): ("Salta", "Salta", "Salta"),
    ("AR", "America/Argentina/San_Juan"): ("San Juan", "San Juan", "San Juan"),
    ("AR", "America/Argentina/Tucuman"): ("Tucumán", "Tucumán", "Tucumán"),
    ("AU", "Australia/Brisbane"): ("Queensland", "Queensland", "Queensland"),
    ("AU", "Australia/Darwin"): ("Severní teritorium", "Severné teritórium", "Northern Territory"),
    ("AU", "Australia/Hobart"): ("Tasmánie", "Tasmánia", "Tasmania"),
    ("AU", "Australia/Melbourne"): ("Victoria", "Victoria", "Victoria"),
    ("BR", "America/Bahia"): ("Bahia", "Bahia", "Bahia"),
    ("BR", "America/Belem"): ("Pará, Amapá", "Pará, Amapá", "Pará, Amapá"),
    ("BR", "America/Boa_Vista"): ("Roraima", "Roraima", "Roraima"),
    ("BR", "America/Campo_Grande"): ("Mato Grosso do Sul", "Mato Grosso do Sul", "Mato Grosso do Sul"),
    ("BR", "America/Cuiaba"): ("Mato Grosso", "Mato Grosso", "Mato Grosso"),
    ("BR", "America/Fortaleza"): ("severovýchod", "severovýchod", "Northeast"),
    ("BR", "America/Maceio"): ("Alagoas, Sergipe", "Alagoas, Sergipe", "Alagoas, Sergipe"),
    ("BR", "America/Porto_Velho"): ("Rondônia", "Rondônia", "Rondônia"),
    ("BR", "America/Recife"): ("Pernambuco", "Pernambuco", "Pernambuco"),
    ("CA", "America/Glace_Bay"): ("Cape Breton", "Cape Breton", "Cape Breton"),
    ("CA", "America/Moncton"): ("Nový Brunšvik", "Nový Brunšvik", "New Brunswick"),
    ("CA", "America/Regina"): ("Saskatchewan", "Saskatchewan", "Saskatchewan"),
    ("CA", "America/Swift_Current"): ("Swift Current", "Swift Current", "Swift Current"),
    ("CN", "Asia/Urumqi"): ("Sin-ťiang", "Sin-ťiang", "Xinjiang"),
    ("ID", "Asia/Pontianak"): ("Západní a Střední Kalimantan", "Západný a Stredný Kalimantan",
                               "West and Central Kalimantan"),
    ("KZ", "Asia/Aqtau"): ("Aktau", "Aktau", "Aktau"),
    ("KZ", "Asia/Atyrau"): ("Atyrau", "Atyrau", "Atyrau"),
    ("KZ", "Asia/Oral"): ("Uralsk", "Uralsk", "Oral"),
    ("KZ", "Asia/Qostanay"): ("Kostanaj", "Kostanaj", "Kostanay"),
    ("KZ", "Asia/Qyzylorda"): ("Kyzylorda", "Kyzylorda", "Kyzylorda"),
    ("MX", "America/Chihuahua"): ("Chihuahua", "Chihuahua", "Chihuahua"),
    ("MX", "America/Ciudad_Juarez"): ("Ciudad Juárez", "Ciudad Juárez", "Ciudad Juárez"),
    ("MX", "America/Hermosillo"): ("Sonora", "Sonora", "Sonora"),
    ("MX", "America/Matamoros"): ("Matamoros, Reynosa", "Matamoros, Reynosa", "Matamoros, Reynosa"),
    ("MX", "America/Merida"): ("Campeche, Yucatán", "Campeche, Yucatán", "Campeche, Yucatán"),
    ("MX", "America/Monterrey"): ("Monterrey", "Monterrey", "Monterrey"),
    ("MY", "Asia/Kuching"): ("Sabah a Sarawak", "Sabah a Sarawak", "Sabah and Sarawak"),
    ("PS", "Asia/Hebron"): ("Západní břeh Jordánu", "Západný breh Jordánu", "West Bank"),
    ("PT", "Atlantic/Madeira"): ("Madeira", "Madeira", "Madeira"),
    ("RU", "Asia/Barnaul"): ("Barnaul", "Barnaul", "Barnaul"),
    ("RU", "Asia/Krasnoyarsk"): ("Krasnojarsk", "Krasnojarsk", "Krasnoyarsk"),
    ("RU", "Asia/Novokuznetsk"): ("Kemerovská oblast", "Kemerovská oblasť", "Kemerovo Oblast"),
    ("RU", "Asia/Sakhalin"): ("Sachalin", "Sachalin", "Sakhalin"),
    ("RU", "Asia/Tomsk"): ("Tomsk", "Tomsk", "Tomsk"),
    ("RU", "Asia/Yakutsk"): ("Jakutsk", "Jakutsk", "Yakutsk"),
    ("RU", "Europe/Astrakhan"): ("Astrachaň", "Astrachán", "Astrakhan"),
    ("RU", "Europe/Kirov"): ("Kirov", "Kirov", "Kirov"),
    ("RU", "Europe/Saratov"): ("Saratov", "Saratov", "Saratov"),
    ("RU", "Europe/Ulyanovsk"): ("Uljanovsk", "Uľjanovsk", "Ulyanovsk"),
    ("RU", "Europe/Volgograd"): ("Volgograd", "Volgograd", "Volgograd"),
    ("UA", "Europe/Simferopol"): ("Krym", "Krym", "Crimea"),
    ("US", "America/Detroit"): ("Michigan", "Michigan", "Michigan"),
    ("US", "America/Indiana/Indianapolis"): ("Indiana", "Indiana", "Indiana"),
    ("US", "America/Juneau"): ("Juneau", "Juneau", "Juneau"),
    ("US", "America/Phoenix"): ("Arizona", "Arizona", "Arizona"),
    ("UZ", "Asia/Samarkand"): ("západ", "západ", "west"),
    ("VN", "Asia/Bangkok"): ("sever", "sever", "north"),
}

# The principal place of each state row that the GeoNames list has no city
# for: (code, zone of the row) -> (CZ, SK, EN), at the coordinates of the
# zone in tzdata's zone1970.tab (zone.tab where zone1970.tab lists the zone
# under another country or not at all); or (CZ, SK, EN, latitude,
# longitude) for the two uninhabited islands that tzdata gives no point.
PRINCIPAL_PLACES = {
    ("AQ", "Antarctica/McMurdo"): ("McMurdo", "McMurdo", "McMurdo Station"),
    ("AU", "Australia/Lord_Howe"): ("Lord Howe", "Lord Howe", "Lord Howe Island"),
    ("AW", "America/Aruba"): ("Oranjestad", "Oranjestad", "Oranjestad"),
    ("BL", "America/St_Barthelemy"): ("Gustavia", "Gustavia", "Gustavia"),
    ("BR", "America/Noronha"): ("Fernando de Noronha", "Fernando de Noronha", "Fernando de Noronha"),
    ("BV", "Europe/Oslo"): ("Bouvetův ostrov", "Bouvetov ostrov", "Bouvet Island", -54.42, 3.36),
    ("CC", "Indian/Cocos"): ("West Island", "West Island", "West Island"),
    ("CL", "Pacific/Easter"): ("Hanga Roa", "Hanga Roa", "Hanga Roa"),
    ("CW", "America/Curacao"): ("Willemstad", "Willemstad", "Willemstad"),
    ("CX", "Indian/Christmas"): ("Flying Fish Cove", "Flying Fish Cove", "Flying Fish Cove"),
    ("EC", "Pacific/Galapagos"): ("Puerto Baquerizo Moreno", "Puerto Baquerizo Moreno",
                                  "Puerto Baquerizo Moreno"),
    ("EH", "Africa/El_Aaiun"): ("El Aaiún", "El Aaiún", "Laayoune"),
    ("FK", "Atlantic/Stanley"): ("Stanley", "Stanley", "Stanley"),
    ("FM", "Pacific/Chuuk"): ("Weno", "Weno", "Weno"),
    ("GI", "Europe/Gibraltar"): ("Gibraltar", "Gibraltár", "Gibraltar"),
    ("GS", "Atlantic/South_Georgia"): ("Grytviken", "Grytviken", "Grytviken"),
    ("HM", "Indian/Kerguelen"): ("Heardův ostrov", "Heardov ostrov", "Heard Island", -53.02, 73.38),
    ("IO", "Indian/Chagos"): ("Diego Garcia", "Diego Garcia", "Diego Garcia"),
    ("KI", "Pacific/Kanton"): ("Kanton", "Kanton", "Kanton"),
    ("KI", "Pacific/Kiritimati"): ("Kiritimati", "Kiritimati", "Kiritimati"),
    ("MF", "America/Marigot"): ("Marigot", "Marigot", "Marigot"),
    ("MO", "Asia/Macau"): ("Macao", "Macao", "Macau"),
    ("NF", "Pacific/Norfolk"): ("Kingston", "Kingston", "Kingston"),
    ("NU", "Pacific/Niue"): ("Alofi", "Alofi", "Alofi"),
    ("NZ", "Pacific/Chatham"): ("Waitangi", "Waitangi", "Waitangi"),
    # tzdata's point of the Marquesas is no town (it lies off Ua Huka): named after the islands
    ("PF", "Pacific/Marquesas"): ("Markézy", "Markézy", "Marquesas Islands"),
    ("PF", "Pacific/Gambier"): ("Rikitea", "Rikitea", "Rikitea"),
    ("PN", "Pacific/Pitcairn"): ("Adamstown", "Adamstown", "Adamstown"),
    ("SG", "Asia/Singapore"): ("Singapur", "Singapur", "Singapore"),
    ("SX", "America/Lower_Princes"): ("Philipsburg", "Philipsburg", "Philipsburg"),
    ("TC", "America/Grand_Turk"): ("Cockburn Town", "Cockburn Town", "Cockburn Town"),
    ("TK", "Pacific/Fakaofo"): ("Fakaofo", "Fakaofo", "Fakaofo"),
    ("UM", "Pacific/Midway"): ("Midway", "Midway", "Midway Atoll"),
    ("VA", "Europe/Vatican"): ("Vatikán", "Vatikán", "Vatican City"),
    ("VG", "America/Tortola"): ("Road Town", "Road Town", "Road Town"),
}
