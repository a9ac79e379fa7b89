"""Reviewed names of the geographic seed where the sources' names are wrong,
missing or unfit for a list of states and places.

State names come from iso-codes (English, and its Czech and Slovak
catalogues).  The generator compares every Czech and Slovak state name with
iso-codes' translation and refuses a state that iso-codes leaves untranslated
unless STATE_NAMES gives its names; it lists every name that differs from
iso-codes, so each difference is one reviewed row here.

Place names come from the GeoNames catalogues; PLACE_NAMES mends the few
where a catalogue has the name of the surrounding region, an old exonym, a
long official form or no translation at all.
"""

# code -> (CZ, SK, EN): the base name of the state (region rows add their
# suffix to it).  The comment says what iso-codes has.
STATE_NAMES = {
    # only the official forms "Ruská federace", "Ruská federácia", "Russian Federation"
    "RU": ("Rusko", "Rusko", "Russia"),
    # only the long forms; "Kongo (DR)" would read "Kongo (DR) (Kinshasa)" in the region rows
    "CD": ("DR Kongo", "DR Kongo", "DR Congo"),
    # "Mikronésie, federativní státy", "Mikronézske federatívne štáty"
    "FM": ("Mikronésie", "Mikronézia", "Micronesia"),
    # "Palestinský stát", "Palestine, State of"
    "PS": ("Palestina", "Palestína", "Palestine"),
    # "Panenské ostrovy, britské / americké": index forms
    "VG": ("Britské Panenské ostrovy", "Britské Panenské ostrovy", "British Virgin Islands"),
    "VI": ("Americké Panenské ostrovy", "Americké Panenské ostrovy", "U.S. Virgin Islands"),
    # Slovak untranslated ("South Korea", "North Korea"), official forms otherwise
    "KR": ("Jižní Korea", "Južná Kórea", "South Korea"),
    "KP": ("Severní Korea", "Severná Kórea", "North Korea"),
    # Slovak untranslated: "North Macedonia"
    "MK": ("Severní Makedonie", "Severné Macedónsko", "North Macedonia"),
    # Slovak untranslated: "Türkiye"; English keeps its own form
    "TR": ("Turecko", "Turecko", "Turkey"),
    # Slovak: only the official "Iránska islamská republika"
    "IR": ("Írán", "Irán", "Iran"),
    # Slovak: only the official "Laoská ľudovodemokratická republika"
    "LA": ("Laos", "Laos", "Laos"),
    # Slovak: only the official "Sýrska arabská republika"
    "SY": ("Sýrie", "Sýria", "Syria"),
    # Slovak untranslated: "Eswatini"
    "SZ": ("Svazijsko", "Svazijsko", "Eswatini"),
    # Slovak "Brunejsko-darussalamský štát", English "Brunei Darussalam"
    "BN": ("Brunej", "Brunej", "Brunei"),
    # "Svatý stolec (Vatikánský městský stát)", "Holy See (Vatican City State)"
    "VA": ("Vatikán", "Vatikán", "Vatican City"),
    # Czech "Heardův a McDonaldovy ostrovy", Slovak only "Heardov ostrov"
    "HM": ("Heardův ostrov a McDonaldovy ostrovy", "Heardov ostrov a Macdonaldove ostrovy",
           "Heard Island and McDonald Islands"),
    # Czech misspelt "Falkandské ostrovy"
    "FK": ("Falklandské ostrovy (Malvíny)", "Falklandy (Malvíny)", "Falkland Islands (Malvinas)"),
    # Czech misspelt "Francouzská Guayana"
    "GF": ("Francouzská Guyana", "Francúzska Guyana", "French Guiana"),
    # Slovak "Papua - Nová Guinea"
    "PG": ("Papua Nová Guinea", "Papua-Nová Guinea", "Papua New Guinea"),
}

# GeoNames ID -> (CZ, SK, EN), None keeping the catalogue's name.  The
# comment gives the catalogue's wrong name.
PLACE_NAMES = {
    "2766824": (None, "Salzburg", None),                 # SK "Salzbursko" (the land)
    "2800866": (None, "Brusel", None),                   # SK "Brussels"
    "3041563": (None, "Andorra la Vella", None),         # SK "Andorra" (the state)
    "292672": ("Šardžá", "Šardžá", "Sharjah"),           # SK, EN "Sharjah city"
    "2538475": ("Rabat", None, None),                    # CZ "rabat"
    "2410763": (None, "São Tomé", None),                 # SK "Svätý Tomáš" (the island)
    "1261481": (None, "Naí Dillí", None),                # SK "Dillí" (the city as a whole)
    "1238992": (None, "Sri Jayewardenepura Kotte", None),  # SK "Kotte"
    "293397": (None, "Tel Aviv", None),                  # SK "Tel Aviv-Jafo"
    "1486209": ("Jekatěrinburg", None, None),            # CZ "Ekatěrinburg"
    "468902": ("Jaroslavl", None, None),                 # CZ "Yaroslavl"
    "703845": ("Kryvyj Rih", None, None),                # CZ "Krivoj Rog"
    "627907": ("Homel", None, None),                     # CZ "Homyel"
    "3657509": (None, "Guayaquil", None),                # SK "Santiago de Guayaquil"
    "3660689": (None, "Ambato", None),                   # SK "San Juan de Ambato"
    "3493175": (None, "Puerto Plata", None),             # SK "San Felipe de Puerto Plata"
    "3046526": (None, "Pécs", None),                     # SK "Päťkostolie" (historical)
    "3044774": (None, "Székesfehérvár", None),           # SK "Stoličný Belehrad" (historical)
    "170063": (None, "Aleppo", None),                    # SK "Halab"
    "1790645": (None, "Xiamen", "Xiamen"),               # SK, EN "Amoy" (historical)
    "2940132": (None, "Saská Kamenica", None),           # SK "Kamenica"
    "490068": (None, "Sovetsk", None),                   # SK "Sovietsk"
    "480060": (None, "Tver", "Tver"),                    # SK, EN "Tver'"
    "1863641": (None, "Gifu", "Gifu"),                   # SK, EN "Gifu City"
    "1668355": (None, "Tainan", "Tainan"),               # SK, EN "Tainan City"
    "3521081": (None, "Puebla", "Puebla"),               # SK, EN "Puebla City"
}
