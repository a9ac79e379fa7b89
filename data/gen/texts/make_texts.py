#!/usr/bin/env python3
"""Writes the shipped interpretation sets and numerology texts of texty.dbm:

  data/seed/texty/AstroCZ.tsv, AstroSK.tsv, AstroEN.tsv  (the three text sets)
  data/seed/texty/Numera.tsv                             (life numbers and digits)

from the fragments in fragments.py. Run it again after changing a fragment:
    python3 data/gen/texts/make_texts.py
Titles follow the editor's default title of a text (sign in title form,
"in house" and the Roman numeral, the partner and transit words).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fragments import *  # noqa: E402,F401,F403

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "seed", "texty"))
ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
COLUMNS = ["Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2", "Titul", "Vyklad"]


def lower_first(s):
    return s[0].lower() + s[1:]


def house_words(lang, n):
    return IN_HOUSE[lang] + " " + ROMAN[n]


def rows(lang):
    out = []

    def add(typ, p1, z1, d1, asp, p2, z2, d2, title, text):
        out.append([typ, p1, z1, d1, asp, p2, z2, d2, title, text])

    # Natal: each planet in each sign, then in each house.
    for p in PLANETS:
        plural = p in PLURAL_THEME
        for z in range(1, 13):
            s, w = STRENGTH[z][lang]
            text = " ".join([
                f"{THEME[p][lang]} {SHOWS[plural][lang]} {MANNER[z][lang]}.",
                STRENGTH_SENTENCE[lang].format(s=s, w=w),
                ADVICE[p][lang],
            ])
            add(1, p, z, 0, 0, 0, 0, 0, f"{NAME[p][lang]} {SIGN_TITLE[z][lang]}", text)
        for d in range(1, 13):
            pattern = HOUSE_SENTENCE_PL if plural else HOUSE_SENTENCE
            text = " ".join([pattern[lang].format(t=THEME[p][lang], a=HOUSE_AREA[d][lang]), HOUSE_NOTE[d][lang],
                             ADVICE_HOUSE[p][lang]])
            add(1, p, 0, d, 0, 0, 0, 0, f"{NAME[p][lang]} {house_words(lang, d)}", text)
    # Cusps I and X in each sign.
    for c in (1, 10):
        for z in range(1, 13):
            s, w = STRENGTH[z][lang]
            text = " ".join([CUSP[c][lang].format(m=MANNER[z][lang]), STRENGTH_SENTENCE[lang].format(s=s, w=w),
                             CUSP_NOTE[c][lang]])
            add(1, 30 + c, z, 0, 0, 0, 0, 0, f"{CUSP_NAME[c][lang]} {SIGN_TITLE[z][lang]}", text)
    # Aspects 1..5 of the Sun and the Moon with every other planet (the lower code first).
    for p1 in (1, 2):
        for p2 in range(p1 + 1, 11):
            for a in range(1, 6):
                text = " ".join([PAIR_SENTENCE[lang].format(a=THEME[p1][lang], b=lower_first(THEME[p2][lang]),
                                                            r=ASPECT_RELATION[a][lang]), ASPECT_NOTE[a][lang]])
                add(1, p1, 0, 0, a, p2, 0, 0, f"{NAME[p1][lang]} {ASPECT[a][lang]} {NAME[p2][lang]}", text)
    # Partner: the partner's Sun to Saturn in each natal house.
    for p in range(1, 8):
        for d in range(1, 13):
            pattern = PARTNER_HOUSE_PL if p in PARTNER_PLURAL else PARTNER_HOUSE
            text = " ".join([pattern[lang].format(t=PARTNER_THEME[p][lang], a=HOUSE_AREA[d][lang]), PARTNER_EFFECT[p][lang]])
            add(2, p, 0, 0, 0, 0, 0, d, f"{NAME[p][lang]} {OF_PARTNER[lang]} {house_words(lang, d)} {OF_NATAL[lang]}", text)
    # Partner: aspects 1..5 among the Sun, Moon, Venus and Mars of both charts.
    for p1 in PARTNER_OBJECTS:
        for p2 in PARTNER_OBJECTS:
            for a in range(1, 6):
                text = " ".join([PARTNER_PAIR[lang].format(a=PARTNER_THEME[p1][lang], b=lower_first(THEME[p2][lang]),
                                                           r=ASPECT_RELATION[a][lang]), PARTNER_PAIR_NOTE[a][lang]])
                add(2, p1, 0, 0, a, p2, 0, 0,
                    f"{NAME[p1][lang]} {OF_PARTNER[lang]} {ASPECT[a][lang]} {NAME[p2][lang]} {OF_NATAL[lang]}", text)
    # Transits: Mars to Pluto in each natal house.
    for p in range(5, 11):
        for d in range(1, 13):
            text = " ".join([TRANSIT_HOUSE[lang].format(t=TRANSIT[p][lang], a=HOUSE_AREA[d][lang]), TRANSIT_ADVICE[p][lang],
                             TRANSIT_LENGTH[p][lang]])
            add(3, p, 0, 0, 0, 0, 0, d, f"{TRANSIT_WORD[lang]} {NAME[p][lang]} {house_words(lang, d)} {OF_NATAL[lang]}", text)
    # Transits: aspects 1..5 of Mars to Pluto to the natal Sun and Moon.
    for p in range(5, 11):
        for n in (1, 2):
            for a in range(1, 6):
                text = " ".join([TRANSIT[p][lang] + ".", TRANSIT_ASPECT[lang].format(n=NATAL_SHORT[n][lang]),
                                 TRANSIT_TONE[a][lang], TRANSIT_ASPECT_LENGTH[p][lang]])
                add(3, p, 0, 0, a, n, 0, 0,
                    f"{TRANSIT_WORD[lang]} {NAME[p][lang]} {ASPECT[a][lang]} {NAME[n][lang]} {OF_NATAL[lang]}", text)
    return out


def write_tsv(path, header, comment, table):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(f"# {comment}\n# Generated by data/gen/texts/make_texts.py from data/gen/texts/fragments.py.\n")
        f.write("\t".join(header) + "\n")
        for r in table:
            for v in r:
                assert "\t" not in str(v) and "\n" not in str(v)
            f.write("\t".join(str(v) for v in r) + "\n")


def main():
    for lang, name in enumerate(("AstroCZ", "AstroSK", "AstroEN")):
        table = rows(lang)
        write_tsv(os.path.join(OUT, name + ".tsv"), COLUMNS, f"Interpretation set {name}.", table)
    numera = []
    for n in range(1, 10):
        numera.append([1, n, 0] + [LIFE_TITLE[l].format(n=n) for l in range(3)] + [LIFE[n][l] for l in range(3)])
    for d in range(1, 10):
        for k in range(0, 10):
            level = min(k, 5)
            titles = [DIGIT_TITLE[l].format(d=d, k=COUNT[level][l]) for l in range(3)]
            texts = [DIGIT[d][l] + " " + LEVEL[level][l] for l in range(3)]
            numera.append([2, d, k] + titles + texts)
    write_tsv(os.path.join(OUT, "Numera.tsv"),
              ["Typ", "Cislo", "Krat", "TitulCZ", "TitulSK", "TitulEN", "TextCZ", "TextSK", "TextEn"],
              "Numerology texts: life numbers (Typ 1) and digits by count (Typ 2).", numera)


if __name__ == "__main__":
    main()
