# Hand-written fragments of the shipped interpretation texts, in Czech, Slovak
# and English (index 0, 1, 2). Each text of the sets is put together from the
# fragments of its objects, signs, houses and aspect, so one meaning stands in
# all three languages. Written for Orbelun.

PLANETS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]

# Names as the object list shows them (titles).
NAME = {
    1: ("Slunce", "Slnko", "Sun"), 2: ("Měsíc", "Mesiac", "Moon"), 3: ("Merkur", "Merkúr", "Mercury"),
    4: ("Venuše", "Venuša", "Venus"), 5: ("Mars", "Mars", "Mars"), 6: ("Jupiter", "Jupiter", "Jupiter"),
    7: ("Saturn", "Saturn", "Saturn"), 8: ("Uran", "Urán", "Uranus"), 9: ("Neptun", "Neptún", "Neptune"),
    10: ("Pluto", "Pluto", "Pluto"),
}

# What a planet stands for in a person, as the subject of a sentence (singular).
THEME = {
    1: ("Vaše vůle a sebevědomí", "Vaša vôľa a sebavedomie", "Your will and self-confidence"),
    2: ("Váš citový život", "Váš citový život", "Your emotional life"),
    3: ("Vaše myšlení a řeč", "Vaše myslenie a reč", "Your thinking and speech"),
    4: ("Váš vztah k lásce a kráse", "Váš vzťah k láske a kráse", "Your way with love and beauty"),
    5: ("Vaše energie a odvaha jednat", "Vaša energia a odvaha konať", "Your energy and courage to act"),
    6: ("Vaše touha růst a poznávat", "Vaša túžba rásť a poznávať", "Your wish to grow and to learn"),
    7: ("Váš smysl pro povinnost a řád", "Váš zmysel pre povinnosť a poriadok", "Your sense of duty and order"),
    8: ("Vaše potřeba svobody a změny", "Vaša potreba slobody a zmeny", "Your need for freedom and change"),
    9: ("Vaše fantazie a citlivost k neviditelnému", "Vaša fantázia a citlivosť na neviditeľné",
        "Your imagination and feeling for the unseen"),
    10: ("Vaše schopnost proměny a obnovy", "Vaša schopnosť premeny a obnovy", "Your power of change and renewal"),
}
# Themes that are two things joined by "and" take the plural verb.
PLURAL_THEME = {1, 3, 5, 9}
SHOWS = {
    True: ("se projevují", "sa prejavujú", "show themselves"),
    False: ("se projevuje", "sa prejavuje", "shows itself"),
}

ADVICE = {
    1: ("Nejvíc se vám daří tam, kde můžete být sami sebou a stát si za svým.",
        "Najviac sa vám darí tam, kde môžete byť sami sebou a stáť si za svojím.",
        "You do best where you can be yourself and stand by what you want."),
    2: ("Dobře vám dělá prostředí, ve kterém se cítíte v bezpečí a smíte dát najevo své nálady.",
        "Dobre vám robí prostredie, v ktorom sa cítite v bezpečí a smiete dať najavo svoje nálady.",
        "You thrive where you feel safe and may show your moods."),
    3: ("Vyplatí se vám myšlenky zapisovat a sdílet, teprve v rozhovoru dostávají tvar.",
        "Oplatí sa vám myšlienky zapisovať a zdieľať, až v rozhovore dostávajú tvar.",
        "It pays to write your thoughts down and share them; they take shape in conversation."),
    4: ("Radost vám přinášejí vztahy a věci, které jsou krásné a mají svou míru.",
        "Radosť vám prinášajú vzťahy a veci, ktoré sú krásne a majú svoju mieru.",
        "Joy comes from relationships and things that are beautiful and well measured."),
    5: ("Pohyb a jasný cíl vám pomáhají, aby se síla neobrátila v netrpělivost.",
        "Pohyb a jasný cieľ vám pomáhajú, aby sa sila neobrátila na netrpezlivosť.",
        "Movement and a clear aim keep your strength from turning into impatience."),
    6: ("Štěstí k vám přichází, když důvěřujete životu a nezapomínáte na rozumnou míru.",
        "Šťastie k vám prichádza, keď dôverujete životu a nezabúdate na rozumnú mieru.",
        "Luck comes when you trust life and keep a sensible measure."),
    7: ("Co budujete trpělivě a poctivě, vám zůstane na dlouhá léta.",
        "Čo budujete trpezlivo a poctivo, vám zostane na dlhé roky.",
        "What you build patiently and honestly stays with you for many years."),
    8: ("Nové cesty vás lákají; prospívá vám, když změny zavádíte s rozmyslem.",
        "Nové cesty vás lákajú; prospieva vám, keď zmeny zavádzate s rozvahou.",
        "New ways attract you; it helps to bring in changes with some thought."),
    9: ("Umění, hudba a ticho vám pomáhají rozeznat sny od skutečnosti.",
        "Umenie, hudba a ticho vám pomáhajú rozoznať sny od skutočnosti.",
        "Art, music and quiet help you tell dreams from what is real."),
    10: ("Krize pro vás bývají začátkem něčeho nového, pokud se nebojíte pustit staré.",
         "Krízy pre vás bývajú začiatkom niečoho nového, ak sa nebojíte pustiť staré.",
         "Crises often begin something new for you, if you dare to let go of the old."),
}
ADVICE_HOUSE = {
    1: ("Slunce vám dává sílu jít vlastní cestou.", "Slnko vám dáva silu ísť vlastnou cestou.",
        "The Sun gives you the strength to go your own way."),
    2: ("Nálady se tu střídají jako příliv a odliv; dopřejte jim čas.",
        "Nálady sa tu striedajú ako príliv a odliv; doprajte im čas.",
        "Moods come and go here like the tide; give them time."),
    3: ("Zvědavost je tu vaším nejlepším průvodcem.", "Zvedavosť je tu vaším najlepším sprievodcom.",
        "Curiosity is your best guide here."),
    4: ("Vlídnost vám tu otevírá mnoho dveří.", "Vľúdnosť vám tu otvára mnoho dverí.",
        "Kindness opens many doors for you here."),
    5: ("Energie tu chce být nasměrována do činů, ne do sporů.", "Energia tu chce byť nasmerovaná do činov, nie do sporov.",
        "Energy here wants to go into deeds, not into quarrels."),
    6: ("Štědrost a důvěra vám tu vracejí víc, než dáte.", "Štedrosť a dôvera vám tu vracajú viac, než dáte.",
        "Generosity and trust give back more than you give here."),
    7: ("Výsledky tu přicházejí pomalu, ale vydrží.", "Výsledky tu prichádzajú pomaly, ale vydržia.",
        "Results come slowly here, but they last."),
    8: ("Počítejte tu s překvapeními a berte je jako příležitost.", "Počítajte tu s prekvapeniami a berte ich ako príležitosť.",
        "Expect surprises here and take them as a chance."),
    9: ("Důvěřujte tu intuici, ale ověřujte fakta.", "Dôverujte tu intuícii, ale overujte fakty.",
        "Trust your intuition here, but check the facts."),
    10: ("Hluboké změny tu probíhají tiše a postupně.", "Hlboké zmeny tu prebiehajú ticho a postupne.",
         "Deep changes here happen quietly and step by step."),
}

SIGN_TITLE = {  # phrases 870..881
    1: ("v Beranu", "v Baranovi", "in Aries"), 2: ("v Býku", "v Býkovi", "in Taurus"),
    3: ("v Blížencích", "v Blížencoch", "in Gemini"), 4: ("v Raku", "v Rakovi", "in Cancer"),
    5: ("ve Lvu", "v Levovi", "in Leo"), 6: ("v Panně", "v Panne", "in Virgo"),
    7: ("ve Vahách", "vo Váhach", "in Libra"), 8: ("ve Štíru", "v Škorpiónovi", "in Scorpio"),
    9: ("ve Střelci", "v Strelcovi", "in Sagittarius"), 10: ("v Kozorohu", "v Kozorožcovi", "in Capricorn"),
    11: ("ve Vodnáři", "vo Vodnárovi", "in Aquarius"), 12: ("v Rybách", "v Rybách", "in Pisces"),
}
MANNER = {
    1: ("odvážně, přímo a s chutí začínat", "odvážne, priamo a s chuťou začínať", "boldly, directly and eager to begin"),
    2: ("klidně, vytrvale a s citem pro jistotu", "pokojne, vytrvalo a s citom pre istotu",
        "calmly, steadily and with a feel for security"),
    3: ("hravě, zvídavě a pohotově", "hravo, zvedavo a pohotovo", "playfully, curiously and quickly"),
    4: ("citlivě, pečlivě a s péčí o blízké", "citlivo, starostlivo a s ohľadom na blízkych",
        "sensitively and with care for those close to you"),
    5: ("velkoryse, vřele a sebevědomě", "veľkoryso, vrúcne a sebavedome", "generously, warmly and confidently"),
    6: ("pečlivě, prakticky a s okem pro detail", "starostlivo, prakticky a s okom pre detail",
        "carefully, practically and with an eye for detail"),
    7: ("vyváženě, zdvořile a s ohledem na druhé", "vyvážene, zdvorilo a s ohľadom na druhých",
        "in balance, politely and with regard for others"),
    8: ("vášnivě, soustředěně a do hloubky", "vášnivo, sústredene a do hĺbky", "passionately, intently and in depth"),
    9: ("nadšeně, otevřeně a s výhledem do dálky", "nadšene, otvorene a s výhľadom do diaľky",
        "with enthusiasm, openly and looking far ahead"),
    10: ("ukázněně, zodpovědně a s dlouhým dechem", "disciplinovane, zodpovedne a s dlhým dychom",
         "with discipline, responsibly and with stamina"),
    11: ("nezávisle, vynalézavě a nekonvenčně", "nezávisle, vynaliezavo a nekonvenčne",
         "independently, inventively and unconventionally"),
    12: ("vnímavě, soucitně a s bohatou fantazií", "vnímavo, súcitne a s bohatou fantáziou",
         "receptively, with compassion and a rich imagination"),
}
STRENGTH = {  # strength (nominative), pitfall (as the object of "watch out for")
    1: (("odvaha a iniciativa", "netrpělivost"), ("odvaha a iniciatíva", "netrpezlivosť"), ("courage and initiative", "impatience")),
    2: (("spolehlivost a vytrvalost", "tvrdohlavost"), ("spoľahlivosť a vytrvalosť", "tvrdohlavosť"), ("reliability and endurance", "stubbornness")),
    3: (("pohotovost a vtip", "roztěkanost"), ("pohotovosť a vtip", "roztržitosť"), ("quick wit and humour", "scattered attention")),
    4: (("péče a cit", "přecitlivělost"), ("starostlivosť a cit", "precitlivenosť"), ("care and feeling", "oversensitivity")),
    5: (("vřelost a tvořivost", "pýchu"), ("vrúcnosť a tvorivosť", "pýchu"), ("warmth and creativity", "pride")),
    6: (("pečlivost a užitečnost", "přílišnou kritičnost"), ("starostlivosť a užitočnosť", "prílišnú kritickosť"), ("diligence and usefulness", "too much criticism")),
    7: (("smysl pro spravedlnost a harmonii", "nerozhodnost"), ("zmysel pre spravodlivosť a harmóniu", "nerozhodnosť"), ("a sense of fairness and harmony", "indecision")),
    8: (("hloubka a vytrvalost", "žárlivost"), ("hĺbka a vytrvalosť", "žiarlivosť"), ("depth and persistence", "jealousy")),
    9: (("optimismus a šíře pohledu", "přehnané sliby"), ("optimizmus a šírka pohľadu", "prehnané sľuby"), ("optimism and breadth of view", "promising too much")),
    10: (("vytrvalost a odpovědnost", "přílišnou strohost"), ("vytrvalosť a zodpovednosť", "prílišnú strohosť"), ("perseverance and responsibility", "too much severity")),
    11: (("originalita a smysl pro přátelství", "odměřenost"), ("originalita a zmysel pre priateľstvo", "odmeranosť"), ("originality and a gift for friendship", "aloofness")),
    12: (("soucit a intuice", "únik do snění"), ("súcit a intuícia", "únik do snenia"), ("compassion and intuition", "escaping into daydreams")),
}
STRENGTH_SENTENCE = ("Silnou stránkou je {s}, pozor si dejte na {w}.", "Silnou stránkou je {s}, pozor si dávajte na {w}.",
                     "Its strength is {s}; watch out for {w}.")

HOUSE_AREA = {  # genitive: "the area of ..."
    1: ("vlastní osobnosti a vystupování", "vlastnej osobnosti a vystupovania", "your own person and the way you come across"),
    2: ("peněz, majetku a vlastních hodnot", "peňazí, majetku a vlastných hodnôt", "money, possessions and your own values"),
    3: ("komunikace, učení a sourozenců", "komunikácie, učenia a súrodencov", "communication, learning and siblings"),
    4: ("domova, rodiny a kořenů", "domova, rodiny a koreňov", "home, family and roots"),
    5: ("tvořivosti, radosti a dětí", "tvorivosti, radosti a detí", "creativity, pleasure and children"),
    6: ("práce, služby a zdraví", "práce, služby a zdravia", "work, service and health"),
    7: ("partnerství a spolupráce", "partnerstva a spolupráce", "partnership and cooperation"),
    8: ("sdílení, krizí a proměn", "zdieľania, kríz a premien", "sharing, crises and transformation"),
    9: ("vzdělání, cest a životní filozofie", "vzdelania, ciest a životnej filozofie", "study, travel and your outlook on life"),
    10: ("povolání, postavení a životních cílů", "povolania, postavenia a životných cieľov", "career, standing and life goals"),
    11: ("přátelství, skupin a nadějí", "priateľstva, skupín a nádejí", "friendship, groups and hopes"),
    12: ("samoty, intuice a skrytého života", "samoty, intuície a skrytého života", "solitude, intuition and the hidden life"),
}
HOUSE_SENTENCE = ("{t} se nejvíce uplatňuje v oblasti {a}.", "{t} sa najviac uplatňuje v oblasti {a}.",
                  "{t} finds its main field in {a}.")
HOUSE_SENTENCE_PL = ("{t} se nejvíce uplatňují v oblasti {a}.", "{t} sa najviac uplatňujú v oblasti {a}.",
                     "{t} find their main field in {a}.")
HOUSE_NOTE = {
    1: ("Okolí vás vnímá podle toho, jak se sami představíte.", "Okolie vás vníma podľa toho, ako sa sami predstavíte.",
        "Others see you as you present yourself."),
    2: ("Pocit jistoty si zde budujete vlastní prací.", "Pocit istoty si tu budujete vlastnou prácou.",
        "You build your sense of security here by your own work."),
    3: ("Každý den přináší nové podněty, rozhovory a drobné cesty.", "Každý deň prináša nové podnety, rozhovory a drobné cesty.",
        "Every day brings new impulses, talks and short trips."),
    4: ("Kde se cítíte doma, tam načerpáte nejvíc sil.", "Kde sa cítite doma, tam načerpáte najviac síl.",
        "Where you feel at home, you gather the most strength."),
    5: ("Hra, láska a tvorba tu mají stejnou váhu.", "Hra, láska a tvorba tu majú rovnakú váhu.",
        "Play, love and creation carry equal weight here."),
    6: ("Dobře nastavený denní řád vám zde ušetří mnoho sil.", "Dobre nastavený denný poriadok vám tu ušetrí veľa síl.",
        "A well set daily routine saves you much strength here."),
    7: ("Druzí lidé jsou tu vaším zrcadlem.", "Druhí ľudia sú tu vaším zrkadlom.", "Other people are your mirror here."),
    8: ("Co pustíte, to se vám vrátí v nové podobě.", "Čo pustíte, to sa vám vráti v novej podobe.",
        "What you let go of comes back to you in a new form."),
    9: ("Obzor se tu rozšiřuje poznáním i cestováním.", "Obzor sa tu rozširuje poznaním aj cestovaním.",
        "Your horizon widens here through learning and travel."),
    10: ("Zde se rozhoduje, čím chcete být ve světě.", "Tu sa rozhoduje, čím chcete byť vo svete.",
         "Here it is decided what you want to be in the world."),
    11: ("Spřízněné duše vám pomáhají naplnit vaše plány.", "Spriaznené duše vám pomáhajú naplniť vaše plány.",
         "Kindred spirits help you fulfil your plans."),
    12: ("Klid a chvíle o samotě jsou pro vás zdrojem síly.", "Pokoj a chvíle osamote sú pre vás zdrojom sily.",
         "Quiet and time alone are a source of strength for you."),
}

CUSP = {
    1: ("Na první dojem působíte {m}.", "Na prvý dojem pôsobíte {m}.", "At first sight you come across {m}."),
    10: ("Ve svém povolání a veřejném životě postupujete {m}.", "Vo svojom povolaní a verejnom živote postupujete {m}.",
         "In your career and public life you proceed {m}."),
}
CUSP_NOTE = {
    1: ("Tak také vstupujete do nových situací.", "Tak aj vstupujete do nových situácií.", "That is also how you enter new situations."),
    10: ("Tak si také získáváte uznání.", "Tak si aj získavate uznanie.", "That is also how you earn recognition."),
}
CUSP_NAME = {1: ("I dům", "I dom", "I house"), 10: ("X dům", "X dom", "X house")}

ASPECT = {  # name in titles (lower case)
    1: ("konjunkce", "konjunkcia", "conjunction"), 2: ("sextil", "sextil", "sextile"),
    3: ("kvadratura", "kvadratúra", "square"), 4: ("trigon", "trigón", "trine"), 5: ("opozice", "opozícia", "opposition"),
}
ASPECT_RELATION = {  # "X and Y ..."
    1: ("se spojují v jeden silný celek", "sa spájajú do jedného silného celku", "merge into one strong whole"),
    2: ("si navzájem nabízejí příležitosti", "si navzájom ponúkajú príležitosti", "offer each other opportunities"),
    3: ("se navzájem dráždí a žádají úsilí", "sa navzájom dráždia a žiadajú úsilie", "chafe at each other and call for effort"),
    4: ("spolu plynou v přirozené harmonii", "spolu plynú v prirodzenej harmónii", "flow together in natural harmony"),
    5: ("stojí proti sobě a hledají rovnováhu", "stoja proti sebe a hľadajú rovnováhu", "stand opposite each other and look for balance"),
}
ASPECT_NOTE = {
    1: ("Tyto síly se nedají oddělit; naučte se je používat vědomě.", "Tieto sily sa nedajú oddeliť; naučte sa ich používať vedome.",
        "These forces cannot be separated; learn to use them knowingly."),
    2: ("Příležitosti se ale samy nenaplní, chtějí vaši aktivitu.", "Príležitosti sa však samy nenaplnia, chcú vašu aktivitu.",
        "The chances do not fulfil themselves; they want you to act."),
    3: ("Napětí vás nutí k růstu, když ho nepotlačujete.", "Napätie vás núti k rastu, keď ho nepotláčate.",
        "The tension makes you grow when you do not hold it down."),
    4: ("Dar, který přichází snadno, stojí za to rozvíjet.", "Dar, ktorý prichádza ľahko, stojí za to rozvíjať.",
        "A gift that comes easily is worth developing."),
    5: ("Pomáhá vidět obě strany a hledat střední cestu.", "Pomáha vidieť obe strany a hľadať strednú cestu.",
        "It helps to see both sides and to look for a middle way."),
}
PAIR_SENTENCE = ("{a} a {b} {r}.", "{a} a {b} {r}.", "{a} and {b} {r}.")

# Partner charts.
PARTNER_THEME = {
    1: ("Partnerova osobnost", "Partnerova osobnosť", "Your partner's personality"),
    2: ("Partnerovy city", "Partnerove city", "Your partner's feelings"),
    3: ("Partnerovo myšlení", "Partnerovo myslenie", "Your partner's thinking"),
    4: ("Partnerova náklonnost", "Partnerova náklonnosť", "Your partner's affection"),
    5: ("Partnerova energie", "Partnerova energia", "Your partner's energy"),
    6: ("Partnerova velkorysost", "Partnerova veľkorysosť", "Your partner's generosity"),
    7: ("Partnerova vážnost", "Partnerova vážnosť", "Your partner's seriousness"),
}
PARTNER_HOUSE = ("{t} se dotýká oblasti {a} ve vašem životě.", "{t} sa dotýka oblasti {a} vo vašom živote.",
                 "{t} touches the area of {a} in your life.")
PARTNER_HOUSE_PL = ("{t} se dotýkají oblasti {a} ve vašem životě.", "{t} sa dotýkajú oblasti {a} vo vašom živote.",
                    "{t} touch the area of {a} in your life.")
PARTNER_EFFECT = {
    1: ("Partner vás zde povzbuzuje a dodává této oblasti světlo.", "Partner vás tu povzbudzuje a dodáva tejto oblasti svetlo.",
        "Your partner encourages you here and brings light to this area."),
    2: ("Zde se mezi vámi rodí blízkost a vzájemné porozumění.", "Tu sa medzi vami rodí blízkosť a vzájomné porozumenie.",
        "Here closeness and mutual understanding grow between you."),
    3: ("O těchto věcech spolu rádi a hodně mluvíte.", "O týchto veciach spolu radi a veľa hovoríte.",
        "You like to talk a lot together about these things."),
    4: ("Partner vám zde přináší radost, něhu a pocit harmonie.", "Partner vám tu prináša radosť, nehu a pocit harmónie.",
        "Your partner brings you joy, tenderness and harmony here."),
    5: ("Partner vás zde pobízí k činům, občas i ke sporům.", "Partner vás tu poháňa k činom, občas aj k sporom.",
        "Your partner spurs you to act here, at times also to argue."),
    6: ("Partner vám zde otevírá nové možnosti a dodává důvěru.", "Partner vám tu otvára nové možnosti a dodáva dôveru.",
        "Your partner opens new chances for you here and gives you trust."),
    7: ("Partner vás zde učí odpovědnosti a vytrvalosti.", "Partner vás tu učí zodpovednosti a vytrvalosti.",
        "Your partner teaches you responsibility and perseverance here."),
}
PARTNER_PLURAL = {2}
PARTNER_PAIR = ("{a} a {b} {r}.", "{a} a {b} {r}.", "{a} and {b} {r}.")
PARTNER_PAIR_NOTE = {
    1: ("Ve vztahu jde o velmi silné a těsné pouto.", "Vo vzťahu ide o veľmi silné a tesné puto.",
        "In the relationship this is a very strong and close bond."),
    2: ("Ve vztahu to přináší přátelskou spolupráci, když se o ni oba snažíte.",
        "Vo vzťahu to prináša priateľskú spoluprácu, keď sa o ňu obaja snažíte.",
        "In the relationship it brings friendly cooperation when you both work at it."),
    3: ("Ve vztahu to vyvolává třenice, které vás však mohou posunout dál.",
        "Vo vzťahu to vyvoláva trenice, ktoré vás však môžu posunúť ďalej.",
        "In the relationship it causes friction that can still move you forward."),
    4: ("Ve vztahu to působí jako tichá opora, na kterou se dá spolehnout.",
        "Vo vzťahu to pôsobí ako tichá opora, na ktorú sa dá spoľahnúť.",
        "In the relationship it works as quiet support you can rely on."),
    5: ("Ve vztahu se navzájem přitahujete i vyvažujete, někdy i přetahujete.",
        "Vo vzťahu sa navzájom priťahujete aj vyvažujete, niekedy aj preťahujete.",
        "In the relationship you attract and balance each other, at times you pull against each other."),
}
PARTNER_OBJECTS = [1, 2, 4, 5]

# Transits.
TRANSIT = {  # what the transit brings (subject)
    5: ("Přichází období činů a zvýšené energie", "Prichádza obdobie činov a zvýšenej energie", "A time of action and raised energy comes"),
    6: ("Přichází čas růstu a nových možností", "Prichádza čas rastu a nových možností", "A time of growth and new chances comes"),
    7: ("Přichází čas zkoušek, práce a upevňování", "Prichádza čas skúšok, práce a upevňovania", "A time of tests, work and consolidation comes"),
    8: ("Přicházejí nečekané změny a touha po svobodě", "Prichádzajú nečakané zmeny a túžba po slobode", "Unexpected changes and a longing for freedom come"),
    9: ("Přichází čas snů, inspirace i nejasností", "Prichádza čas snov, inšpirácie aj nejasností", "A time of dreams, inspiration and uncertainty comes"),
    10: ("Přichází hluboká a trvalá proměna", "Prichádza hlboká a trvalá premena", "A deep and lasting transformation comes"),
}
TRANSIT_HOUSE = ("{t} v oblasti {a}.", "{t} v oblasti {a}.", "{t} in the area of {a}.")
TRANSIT_ADVICE = {
    5: ("Jednejte rozhodně, ale nepřehánějte to.", "Konajte rozhodne, ale nepreháňajte to.", "Act decisively, but do not overdo it."),
    6: ("Využijte otevřené dveře a nepodceňujte rozumnou míru.", "Využite otvorené dvere a nepodceňujte rozumnú mieru.",
        "Use the open doors and do not forget a sensible measure."),
    7: ("Trpělivost a pořádek se vám teď vyplatí víc než spěch.", "Trpezlivosť a poriadok sa vám teraz oplatia viac ako zhon.",
        "Patience and order pay more now than haste."),
    8: ("Buďte připraveni improvizovat a nebojte se nového.", "Buďte pripravení improvizovať a nebojte sa nového.",
        "Be ready to improvise and do not fear what is new."),
    9: ("Dopřejte si klid a ověřujte, čemu věříte.", "Doprajte si pokoj a overujte, čomu veríte.",
        "Allow yourself some quiet and check what you believe."),
    10: ("Nechte odejít, co už vám neslouží.", "Nechajte odísť, čo vám už neslúži.", "Let go of what no longer serves you."),
}
TRANSIT_LENGTH = {
    5: ("Tento vliv trvá obvykle několik týdnů.", "Tento vplyv trvá obvykle niekoľko týždňov.", "This influence usually lasts a few weeks."),
    6: ("Tento vliv trvá přibližně rok.", "Tento vplyv trvá približne rok.", "This influence lasts about a year."),
    7: ("Tento vliv trvá dva až tři roky.", "Tento vplyv trvá dva až tri roky.", "This influence lasts two to three years."),
    8: ("Tento vliv trvá několik let.", "Tento vplyv trvá niekoľko rokov.", "This influence lasts several years."),
    9: ("Tento vliv trvá mnoho let a působí nenápadně.", "Tento vplyv trvá mnoho rokov a pôsobí nenápadne.",
        "This influence lasts many years and works quietly."),
    10: ("Tento vliv trvá mnoho let a mění vás od základu.", "Tento vplyv trvá mnoho rokov a mení vás od základu.",
         "This influence lasts many years and changes you at the root."),
}
TRANSIT_ASPECT = ("Tento tranzit se dotýká oblasti, kterou u vás vyjadřuje {n}.",
                  "Tento tranzit sa dotýka oblasti, ktorú u vás vyjadruje {n}.", "This transit touches {n}.")
NATAL_SHORT = {
    1: ("vaše vůle a sebevědomí", "vaša vôľa a sebavedomie", "your will and self-confidence"),
    2: ("váš citový život", "váš citový život", "your emotional life"),
}
TRANSIT_TONE = {
    1: ("Vliv je silný a přímý.", "Vplyv je silný a priamy.", "The influence is strong and direct."),
    2: ("Vliv je mírný a nabízí příležitosti, které je třeba využít.", "Vplyv je mierny a ponúka príležitosti, ktoré treba využiť.",
        "The influence is mild and offers chances that want to be used."),
    3: ("Vliv je napjatý a žádá rozhodnutí.", "Vplyv je napätý a žiada rozhodnutie.", "The influence is tense and asks for decisions."),
    4: ("Vliv je příznivý a věci jdou snáze.", "Vplyv je priaznivý a veci idú ľahšie.", "The influence is favourable and things go more easily."),
    5: ("Vliv přichází zvenčí, často skrze druhé lidi.", "Vplyv prichádza zvonku, často cez druhých ľudí.",
        "The influence comes from outside, often through other people."),
}
TRANSIT_ASPECT_LENGTH = {
    5: ("Trvá jen několik dní.", "Trvá len niekoľko dní.", "It lasts only a few days."),
    6: ("Trvá několik týdnů.", "Trvá niekoľko týždňov.", "It lasts a few weeks."),
    7: ("Trvá několik měsíců.", "Trvá niekoľko mesiacov.", "It lasts a few months."),
    8: ("Trvá až rok.", "Trvá až rok.", "It lasts up to a year."),
    9: ("Trvá rok i déle.", "Trvá rok aj dlhšie.", "It lasts a year or longer."),
    10: ("Trvá rok i déle.", "Trvá rok aj dlhšie.", "It lasts a year or longer."),
}

# Title words (phrases 419, 517, 518, 519, 331, 420).
IN_HOUSE = ("v domě", "v dome", "in house")
OF_PARTNER = ("partnera", "partnera", "of the partner")
OF_NATAL = ("radixu", "radixu", "of the natal chart")
TRANSIT_WORD = ("Tranzit", "Tranzit", "Transit")

# Numerology: the life numbers and the digits of the psychomatrix.
LIFE = {
    1: ("Jednička je číslo začátků a samostatnosti. Dodává chuť vést a prosadit vlastní cestu; učí však také naslouchat druhým.",
        "Jednotka je číslo začiatkov a samostatnosti. Dodáva chuť viesť a presadiť vlastnú cestu; učí však aj načúvať druhým.",
        "One is the number of beginnings and independence. It brings the wish to lead and to go your own way; it also teaches you to listen to others."),
    2: ("Dvojka je číslo spolupráce a citlivosti. Dobře se jí daří ve dvojici a v prostředí důvěry; jejím úkolem je nezapomínat na sebe.",
        "Dvojka je číslo spolupráce a citlivosti. Dobre sa jej darí vo dvojici a v prostredí dôvery; jej úlohou je nezabúdať na seba.",
        "Two is the number of cooperation and sensitivity. It does well in pairs and where there is trust; its task is not to forget itself."),
    3: ("Trojka je číslo tvořivosti a radosti ze sdílení. Nese dar slova a nadšení; potřebuje ale dotahovat, co začne.",
        "Trojka je číslo tvorivosti a radosti zo zdieľania. Nesie dar slova a nadšenia; potrebuje však dotiahnuť, čo začne.",
        "Three is the number of creativity and the joy of sharing. It carries a gift for words and enthusiasm; it needs to finish what it starts."),
    4: ("Čtyřka je číslo pevných základů a poctivé práce. Dává spolehlivost a smysl pro řád; učí se pružnosti.",
        "Štvorka je číslo pevných základov a poctivej práce. Dáva spoľahlivosť a zmysel pre poriadok; učí sa pružnosti.",
        "Four is the number of firm foundations and honest work. It gives reliability and a sense of order; it learns to be flexible."),
    5: ("Pětka je číslo svobody, pohybu a zkušenosti. Miluje změnu a nové zážitky; jejím úkolem je najít v tom všem střed.",
        "Päťka je číslo slobody, pohybu a skúsenosti. Miluje zmenu a nové zážitky; jej úlohou je nájsť v tom všetkom stred.",
        "Five is the number of freedom, movement and experience. It loves change and new things; its task is to find a centre in all of it."),
    6: ("Šestka je číslo péče, domova a odpovědnosti za blízké. Přináší vlídnost a smysl pro krásu; nesmí zapomínat na vlastní potřeby.",
        "Šestka je číslo starostlivosti, domova a zodpovednosti za blízkych. Prináša vľúdnosť a zmysel pre krásu; nesmie zabúdať na vlastné potreby.",
        "Six is the number of care, home and responsibility for those close to you. It brings kindness and a sense of beauty; it must not forget its own needs."),
    7: ("Sedmička je číslo hledání a vnitřního poznání. Dává hloubku a touhu po pravdě; prospívá jí ticho i důvěra v druhé.",
        "Sedmička je číslo hľadania a vnútorného poznania. Dáva hĺbku a túžbu po pravde; prospieva jej ticho aj dôvera v druhých.",
        "Seven is the number of searching and inner knowledge. It gives depth and a longing for truth; quiet and trust in others do it good."),
    8: ("Osmička je číslo síly, vytrvalosti a hmotného úspěchu. Umí organizovat a nést odpovědnost; učí se rovnováze mezi prací a životem.",
        "Osmička je číslo sily, vytrvalosti a hmotného úspechu. Vie organizovať a niesť zodpovednosť; učí sa rovnováhe medzi prácou a životom.",
        "Eight is the number of strength, perseverance and material success. It can organise and carry responsibility; it learns a balance of work and life."),
    9: ("Devítka je číslo soucitu, moudrosti a završení. Otevírá srdce pro druhé a široký svět; učí se pouštět to, co skončilo.",
        "Deviatka je číslo súcitu, múdrosti a zavŕšenia. Otvára srdce pre druhých a široký svet; učí sa púšťať to, čo skončilo.",
        "Nine is the number of compassion, wisdom and completion. It opens the heart to others and the wide world; it learns to let go of what has ended."),
}
LIFE_TITLE = ("Životní číslo {n}", "Životné číslo {n}", "Life number {n}")
DIGIT = {
    1: ("Jednička v psychomatici vypovídá o povaze a síle vůle.", "Jednotka v psychomatici vypovedá o povahe a sile vôle.",
        "One in the psychomatrix tells of character and willpower."),
    2: ("Dvojka ukazuje životní energii a sílu, kterou můžete dávat druhým.", "Dvojka ukazuje životnú energiu a silu, ktorú môžete dávať druhým.",
        "Two shows vital energy and the strength you can give to others."),
    3: ("Trojka mluví o zájmu o poznání, řád a přesnost.", "Trojka hovorí o záujme o poznanie, poriadok a presnosť.",
        "Three speaks of an interest in knowledge, order and precision."),
    4: ("Čtyřka vypovídá o zdraví, tělesné odolnosti a vytrvalosti.", "Štvorka vypovedá o zdraví, telesnej odolnosti a vytrvalosti.",
        "Four tells of health, bodily resilience and stamina."),
    5: ("Pětka ukazuje logiku a intuici, schopnost tušit souvislosti.", "Päťka ukazuje logiku a intuíciu, schopnosť tušiť súvislosti.",
        "Five shows logic and intuition, the ability to sense connections."),
    6: ("Šestka mluví o zručnosti a chuti pracovat rukama.", "Šestka hovorí o zručnosti a chuti pracovať rukami.",
        "Six speaks of skill and the wish to work with your hands."),
    7: ("Sedmička vypovídá o talentu a štěstí, které vás provází.", "Sedmička vypovedá o talente a šťastí, ktoré vás sprevádza.",
        "Seven tells of talent and the luck that goes with you."),
    8: ("Osmička ukazuje smysl pro povinnost a ohled na druhé.", "Osmička ukazuje zmysel pre povinnosť a ohľad na druhých.",
        "Eight shows a sense of duty and regard for others."),
    9: ("Devítka mluví o paměti, rozumu a bystrosti úsudku.", "Deviatka hovorí o pamäti, rozume a bystrosti úsudku.",
        "Nine speaks of memory, reason and sharp judgement."),
}
LEVEL = {
    0: ("Tato vlastnost u vás chybí a je třeba ji vědomě rozvíjet.", "Táto vlastnosť vám chýba a treba ju vedome rozvíjať.",
        "This quality is missing and wants to be developed knowingly."),
    1: ("Je přítomna jen slabě a potřebuje podporu.", "Je prítomná len slabo a potrebuje podporu.", "It is present only faintly and needs support."),
    2: ("Je vyvážená a dobře použitelná.", "Je vyvážená a dobre použiteľná.", "It is balanced and ready for use."),
    3: ("Je silná a výrazně vás utváří.", "Je silná a výrazne vás formuje.", "It is strong and shapes you markedly."),
    4: ("Je velmi silná; dbejte, aby nepřevládla nad ostatními.", "Je veľmi silná; dbajte, aby neprevládla nad ostatnými.",
        "It is very strong; take care that it does not outweigh the rest."),
    5: ("Je jí nadbytek; učte se ji usměrňovat a dávat jí rozumnou míru.", "Je jej nadbytok; učte sa ju usmerňovať a dávať jej rozumnú mieru.",
        "There is an excess of it; learn to guide it and give it a sensible measure."),
}
DIGIT_TITLE = ("Číslo {d} – {k}", "Číslo {d} – {k}", "Digit {d} – {k}")
COUNT = {
    0: ("bez výskytu", "bez výskytu", "absent"), 1: ("jednou", "raz", "once"), 2: ("dvakrát", "dvakrát", "twice"),
    3: ("třikrát", "trikrát", "three times"), 4: ("čtyřikrát", "štyrikrát", "four times"),
    5: ("pětkrát a více", "päťkrát a viac", "five times or more"),
}
