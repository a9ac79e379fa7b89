#!/usr/bin/env python3
"""Writes the seed tables "Stat", "LC" and "Mista" of personal.dbm.

    python3 data/gen/geo/generate.py [--year CURRENT_YEAR] [--out DIR]

Sources (see data/gen/GEO.md): tzdata's zone.tab, zone1970.tab,
iso3166.tab and compiled zones under /usr/share/zoneinfo; iso-codes'
country names with their Czech and Slovak catalogues; the GeoNames cities of
libgeonames0 and the city names of libgeonames-common; the reviewed tables
of regions.py and names.py.  Re-running on the same sources gives the same
files.  Prints the years that the rule kinds of "LC" cannot hold exactly,
the rows split off for zones that differ from their row's, the share of
place-days on which the program's lookup agrees with zoneinfo, and the
state names that differ from iso-codes'.
"""

import argparse
import calendar
import datetime
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lookup  # noqa: E402
import names  # noqa: E402
import regions  # noqa: E402
import sources  # noqa: E402
import tzdb  # noqa: E402

FIRST_YEAR = 1900
LAST_YEAR = 2100  # the shipped rows run this far, so a later start still finds its window
SPLIT_YEAR = 1970  # a zone whose clocks differ from its row's on any day from then on gets a row
HOME_PLACE_ID = 479  # the default "Domov": Praha
DAY = 86400
EPOCH_1899 = 25569  # days from 1899-12-30 to 1970-01-01

# Kinds of a rule, in the order preferred when two fit equally well.
KIND_NONE, KIND_STANDARD, KIND_ONE, KIND_TWO, KIND_NESTED = range(5)


# ----------------------------------------------------------------- helpers

def day_count(local_seconds):
    """Days since 1899-12-30 of a naive local time given in Unix-style seconds."""
    d, s = divmod(local_seconds, DAY)
    return (int(d) + EPOCH_1899) + s / DAY


def hours(offset_seconds):
    return offset_seconds / 3600


def fmt(value):
    """A TSV field: None is NULL (empty), floats in their shortest exact form."""
    if value is None:
        return ""
    if isinstance(value, float):
        if value == int(value) and abs(value) < 1e15:
            return repr(float(value))
        return repr(value)
    text = str(value)
    text = text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
    if text.startswith("#"):
        text = "\\" + text
    return text


def write_tsv(path, comment, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for line in comment:
            f.write("# " + line + "\n")
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(fmt(v) for v in row) + "\n")


def zone_bytes(name, cache={}):
    if name not in cache:
        path = os.path.join(tzdb.ZONEINFO, name)
        cache[name] = open(path, "rb").read() if os.path.exists(path) else None
    return cache[name]


def same_zone(a, b):
    """True when two zone names are the same zone (one may be a link)."""
    return a == b or (zone_bytes(a) is not None and zone_bytes(a) == zone_bytes(b))


def zone_of(name, current_year, cache={}):
    if name not in cache:
        cache[name] = tzdb.Zone(name, current_year + 8)
    return cache[name]


def last_sunday(year, month):
    last = calendar.monthrange(year, month)[1]
    return last - (calendar.weekday(year, month, last) + 1) % 7


# ------------------------------------------------------------ yearly rules

def encoded_offsets(n, zona, kind, windows):
    """The offset a rule gives to each of n pieces (window 2 wins)."""
    if kind == KIND_STANDARD:
        return [windows[0][2]] * n
    out = [zona] * n
    for i, j, p in windows:
        for k in range(i, j + 1):
            out[k] = p
    return out


def encode_year(segs, zona):
    """The best rule row for one local year.

    segs: (la, lb, offset) pieces of the year (tzdb.local_year_segments);
    zona: the state's standard offset.  A window over pieces i..j starts at
    the clock reading just before its first change (the clock of the piece
    before) and stops at the clock reading of its own last piece at the
    change that ends it, both inclusive, as the EU rule of the states window
    writes them; so a repeated hour counts with its first occurrence.
    Where no rule holds the year exactly, the one with the least time-weighted
    offset error is taken.  Returns (kind, windows, error) with windows a
    list of (i, j, offset) and error the hour-seconds of offset missed.
    """
    n = len(segs)
    offs = [s[2] for s in segs]
    durs = [s[1] - s[0] for s in segs]
    if all(o == zona for o in offs):
        return KIND_NONE, [], 0
    best = None

    def consider(kind, windows):
        nonlocal best
        enc = encoded_offsets(n, zona, kind, windows)
        err = sum(d * abs(e - o) / 3600 for d, e, o in zip(durs, enc, offs))
        key = (round(err), kind)
        if best is None or key < best[0]:
            best = (key, kind, windows, err)

    consider(KIND_NONE, [])
    for x in sorted(set(offs)):
        if x != zona:
            consider(KIND_STANDARD, [(0, n - 1, x)])
    windows = [(i, j, p) for i in range(n) for j in range(i, n) for p in sorted(set(offs[i:j + 1]))
               if p != zona]
    for w in windows:
        consider(KIND_ONE, [w])
    if best[3] > 0:
        for w1 in windows:
            for w2 in windows:
                if w1 == w2:
                    continue
                overlap = not (w1[1] < w2[0] or w2[1] < w1[0])
                if not overlap and w1[0] > w2[0]:
                    continue  # the same pair in time order is tried too
                consider(KIND_NESTED if overlap else KIND_TWO, [w1, w2])
    return best[1], best[2], best[3]


def year_deviation(segs, zona, kind, windows):
    """(hours of the year with a wrong offset, largest deviation in hours)."""
    enc = encoded_offsets(len(segs), zona, kind, windows)
    wrong = [(s[1] - s[0], abs(e - s[2])) for s, e in zip(segs, enc) if e != s[2]]
    return sum(d for d, _ in wrong) / 3600, max((x for _, x in wrong), default=0) / 3600


def lc_row(state_id, year, zona, segs, kind, windows):
    """The "LC" row of a year (column order of the table)."""
    y0 = calendar.timegm((year, 1, 1, 0, 0, 0))
    y1 = calendar.timegm((year + 1, 1, 1, 0, 0, 0))
    n = len(segs)

    def start(i):
        return day_count(y0 if i == 0 else segs[i - 1][1])

    def stop(j):
        return day_count(y1 - 0.001 if j == n - 1 else segs[j][1])

    if kind == KIND_STANDARD:
        return [state_id, year, 0, hours(windows[0][2])] + [None] * 6
    row = [state_id, year, 1 if kind == KIND_ONE else 2, hours(zona)]
    for i, j, p in windows:
        row += [start(i), stop(j), hours(p)]
    if kind == KIND_ONE:
        row += [None] * 3
    return row


def standard_offset(zone, year):
    """Present standard offset: the lowest offset in force during the year."""
    return min(s[2] for s in tzdb.local_year_segments(zone, year))


def follows_eu_rule(zone, year, zona):
    """True when the zone's summer time of the year is the EU rule."""
    y0 = calendar.timegm((year, 1, 1, 0, 0, 0))
    y1 = calendar.timegm((year + 1, 1, 1, 0, 0, 0))
    changes = [(t, o) for t, o in zone.changes if y0 <= t < y1]
    want = [(calendar.timegm((year, 3, last_sunday(year, 3), 1, 0, 0)), zona + 3600),
            (calendar.timegm((year, 10, last_sunday(year, 10), 1, 0, 0)), zona)]
    return changes == want


# ------------------------------------------------------------------ states

def named(base, suffix):
    return "%s (%s)" % (base, suffix) if suffix else base


def state_names(code, iso, iso_tab, notes, diffs):
    """(CZ, SK, EN) base name of a state: iso-codes' names, or the reviewed
    names of names.py.  Every name that differs from iso-codes' is listed in
    diffs; a Czech or Slovak name that iso-codes leaves untranslated must
    have a reviewed one."""
    en, cz, sk = iso.get(code, (iso_tab[code], None, None))
    if code not in names.STATE_NAMES:
        for lang, value in (("Czech", cz), ("Slovak", sk)):
            if value is None:
                raise SystemExit("iso-codes has no %s name of %s (%s): add it to names.py" % (lang, code, en))
        return cz, sk, en
    ncz, nsk, nen = names.STATE_NAMES[code]
    if (ncz, nsk, nen) == (cz, sk, en):
        notes.append("names.py: %s holds iso-codes' own names" % code)
    for lang, value, mine in (("CZ", cz, ncz), ("SK", sk, nsk), ("EN", en, nen)):
        if value != mine:
            diffs.append("%s %s: %s (iso-codes: %s)"
                         % (code, lang, mine, "untranslated" if value is None else value))
    return ncz, nsk, nen


def build_states(current_year, notes, diffs):
    iso_tab = sources.read_iso3166_tab()
    zone_tab = sources.read_zone_tab()
    iso = sources.read_country_names()
    cities = sources.read_geonames_cities()
    for c in cities:
        c["tz"] = regions.PLACE_ZONES.get(c["id"], c["tz"])
    largest = {}
    for c in cities:
        if c["country"] not in largest or c["population"] > largest[c["country"]]["population"]:
            largest[c["country"]] = c

    codes = list(iso_tab) + [c for c in regions.EXTRA_STATES if c not in iso_tab]
    states = []  # dicts: id, code, cz, sk, en, base (CZ, SK, EN), zone, zones
    for code in codes:
        if code in regions.EXTRA_STATES:
            cz, sk, en, zone = regions.EXTRA_STATES[code]
        else:
            cz, sk, en = state_names(code, iso, iso_tab, notes, diffs)
            zones = [z[0] for z in zone_tab.get(code, [])]
            if not zones:
                zone = regions.ZONE_OF_UNLISTED[code]
            else:
                zone = zones[0]
                top = largest.get(code)
                if top:
                    for z in zones:
                        if same_zone(z, top["tz"]):
                            zone = z
                            break
        if code in regions.REGIONS:
            for rid, rzone, rzones, scz, ssk, sen in regions.REGIONS[code]:
                states.append({"id": rid, "code": code, "cz": named(cz, scz), "sk": named(sk, ssk),
                               "en": named(en, sen), "base": (cz, sk, en), "zone": rzone, "zones": rzones})
        else:
            states.append({"id": regions.FIXED_IDS.get(code), "code": code, "cz": cz, "sk": sk,
                           "en": en, "base": (cz, sk, en), "zone": zone, "zones": None})
    for code in sorted(set(names.STATE_NAMES) - set(codes)):
        notes.append("names.py: no state %s" % code)

    used = {s["id"] for s in states if s["id"] is not None}
    if len(used) != sum(1 for s in states if s["id"] is not None):
        raise SystemExit("two states share a fixed ID")
    free = (i for i in range(1, 10000) if i not in used)
    for s in sorted((s for s in states if s["id"] is None), key=lambda s: (s["code"], s["en"])):
        s["id"] = next(free)

    for s in states:
        set_zone(s, current_year)
    states.sort(key=lambda s: s["id"])
    return states, cities, zone_tab


def set_zone(s, current_year):
    z = tzdb.Zone(s["zone"], LAST_YEAR + 3)
    s["tz"] = z
    s["zona"] = standard_offset(z, current_year)
    s["skupina"] = 1 if follows_eu_rule(z, current_year, s["zona"]) else 0


def build_lc(states, current_year):
    rows = []
    approximated = []
    for s in states:
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            segs = tzdb.local_year_segments(s["tz"], year)
            kind, windows, err = encode_year(segs, s["zona"])
            if err > 0:
                approximated.append((s, year, year_deviation(segs, s["zona"], kind, windows), segs))
            if kind == KIND_NONE:
                continue
            rows.append(lc_row(s["id"], year, s["zona"], segs, kind, windows))
    return rows, approximated


# ------------------------------------------------------------------ places

def canonical_zone(name, zone_tab, cache={}):
    """The zone.tab name of a zone (GeoNames may give a link)."""
    if name not in cache:
        listed = sorted({z[0] for zs in zone_tab.values() for z in zs})
        cache[name] = name if name in listed else next((z for z in listed if same_zone(z, name)), name)
    return cache[name]


def differs_since(a, b, t0, t1, current_year, cache={}):
    """True when zones a and b have different offsets at some moment of [t0, t1)."""
    key = (a, b, t0, t1)
    if key not in cache:
        za, zb = zone_of(a, current_year), zone_of(b, current_year)
        points = {t0} | {t for t, _o in za.changes + zb.changes if t0 <= t < t1}
        cache[key] = any(za.offset_at(t) != zb.offset_at(t) for t in points)
    return cache[key]


def region_of(city_tz, offset, country_states):
    """The state row of a city in a country split into regions."""
    for s in country_states:
        if any(same_zone(city_tz, z) for z in s["zones"]):
            return s, True
    for s in country_states:
        if s["zona"] == offset:
            return s, False
    return country_states[0], False


def build_places(states, cities, zone_tab, current_year, notes):
    """The places, and the rows split off for zones whose clocks differ
    from their row's (appended to states).

    Each state gets its largest cities and its capital; in a country of
    several rows every row gets its three largest cities too.  A chosen
    city whose zone has other clocks than its row's zone on some day from
    SPLIT_YEAR on splits a row off for its zone (named in
    regions.SPLIT_REGIONS), which takes every city of that zone and row;
    the choice is repeated until no chosen city splits a row.  Split rows
    take the IDs after the shipped ones, in order of code and zone.
    """
    cs_names = sources.read_city_names("cs")
    sk_names = sources.read_city_names("sk")
    en_names = sources.read_city_names("en")
    by_code = {}
    for s in states:
        by_code.setdefault(s["code"], []).append(s)
    by_country = {}
    for c in cities:
        by_country.setdefault(c["country"], []).append(c)
    t0 = calendar.timegm((SPLIT_YEAR, 1, 1, 0, 0, 0))
    t1 = calendar.timegm((current_year + 6, 1, 1, 0, 0, 0))
    next_id = max(s["id"] for s in states) + 1
    used_splits = set()
    warnings = []
    chosen = []
    for code, cs in sorted(by_country.items()):
        if code not in by_code:
            warnings.append("no state for the cities of %s" % code)
            continue
        capitals = set(regions.CAPITALS.get(code, []))
        cs = [c for c in cs if c["population"] > 0 or c["name"] in capitals]
        cs.sort(key=lambda c: (-c["population"], c["name"]))
        if code in ("CZ", "SK"):
            base = list(cs)
        else:
            n = min(len(cs), max(3, round(1.5 * math.sqrt(len(cs)))))
            base = cs[:n] + [c for c in cs[n:] if c["name"] in capitals or c["population"] < 15000]
        found = {c["name"] for c in base}
        for name in capitals - found:
            warnings.append("capital %s of %s not in the city list" % (name, code))
        rows_of_country = by_code[code]
        for c in cs:
            if len(rows_of_country) > 1:
                off = standard_offset(zone_of(c["tz"], current_year), current_year)
                st, exact = region_of(c["tz"], off, rows_of_country)
                if not exact:
                    warnings.append("zone %s of %s (%s) matched by offset to state %d"
                                    % (c["tz"], c["name"], code, st["id"]))
            else:
                st = rows_of_country[0]
            c["state"] = c["first_state"] = st

        splits = {}  # zone -> split row (its ID comes last)
        while True:
            pick = list(base)
            if len(rows_of_country) + len(splits) > 1:
                # Every row gets its largest cities.
                per_state = {}
                for c in cs:
                    per_state.setdefault(id(c["state"]), []).append(c)
                for lst in per_state.values():
                    pick += lst[:3]
            new = {}
            for c in pick:
                row = c["state"]
                if "split_from" in row or same_zone(c["tz"], row["zone"]):
                    continue
                if not differs_since(c["tz"], row["zone"], t0, t1, current_year):
                    continue
                zone = canonical_zone(c["tz"], zone_tab)
                if zone in splits or (zone in new and new[zone] is not row):
                    raise SystemExit("zone %s splits off two rows of %s" % (zone, code))
                new[zone] = row
            if not new:
                break
            for zone, row in new.items():
                suffix = regions.SPLIT_REGIONS.get((code, zone))
                if suffix is None:
                    raise SystemExit("places of %s in zone %s differ from row %d (%s): name the region "
                                     "in regions.SPLIT_REGIONS" % (code, zone, row["id"], row["zone"]))
                b3 = row["base"]
                splits[zone] = {"code": code, "cz": named(b3[0], suffix[0]), "sk": named(b3[1], suffix[1]),
                                "en": named(b3[2], suffix[2]), "base": b3, "zone": zone, "zones": None,
                                "split_from": row["id"]}
                for c in cs:
                    if c["state"] is row and canonical_zone(c["tz"], zone_tab) == zone:
                        c["state"] = splits[zone]
        for zone in sorted(splits):
            s = splits[zone]
            s["id"] = next_id
            next_id += 1
            set_zone(s, current_year)
            states.append(s)
            used_splits.add((code, zone))

        seen = set()
        for c in pick:
            if c["id"] in seen:
                continue
            seen.add(c["id"])
            chosen.append(c)
    for key in sorted(set(regions.SPLIT_REGIONS) - used_splits):
        notes.append("regions.SPLIT_REGIONS: %s %s splits no row" % key)

    places = []
    taken = set()
    mended = set()
    for c in chosen:
        code = c["country"]
        local = c["name"]
        cz = cs_names.get(c["id"])
        sk = sk_names.get(c["id"])
        if code == "CZ":
            cz = cz or local
            sk = sk or cz
        elif code == "SK":
            sk = sk or local
            cz = cz or sk
        cz, sk, en = cz or local, sk or local, en_names.get(c["id"], local)
        if c["id"] in names.PLACE_NAMES:
            fix = names.PLACE_NAMES[c["id"]]
            if all(f is None or f == v for f, v in zip(fix, (cz, sk, en))):
                warnings.append("names.py: place %s (%s) already has its names" % (c["id"], en))
            cz, sk, en = (f if f is not None else v for f, v in zip(fix, (cz, sk, en)))
            mended.add(c["id"])
        if (cz, c["state"]["id"]) in taken:
            continue  # one place per name and state (the larger one comes first)
        taken.add((cz, c["state"]["id"]))
        places.append({"code": code, "pop": c["population"], "cz": cz, "sk": sk, "en": en,
                       "lat": c["lat"], "lon": c["lon"], "state": c["state"]["id"],
                       "first_state": c["first_state"]["id"], "geonames": c["id"], "zone": c["tz"]})
    for gid in sorted(set(names.PLACE_NAMES) - mended):
        warnings.append("names.py: place %s is not shipped" % gid)
    return places, warnings


def add_principal_places(states, places, zone_tab, zone1970):
    """A place for every state row that has none (PRINCIPAL_PLACES)."""
    have = {p["state"] for p in places}
    for s in states:
        if s["id"] in have:
            continue
        entry = regions.PRINCIPAL_PLACES.get((s["code"], s["zone"]))
        if entry is None:
            raise SystemExit("state %d (%s, %s) has no place: add it to regions.PRINCIPAL_PLACES"
                             % (s["id"], s["en"], s["zone"]))
        if len(entry) == 5:
            cz, sk, en, lat, lon = entry
        else:
            cz, sk, en = entry
            point = zone1970.get(s["zone"])
            if point and point[0][0] == s["code"]:
                lat, lon = point[1], point[2]
            else:
                pts = [z for z in zone_tab.get(s["code"], []) if z[0] == s["zone"]]
                if not pts:
                    raise SystemExit("tzdata has no point of %s for %s" % (s["zone"], s["code"]))
                lat, lon = pts[0][1], pts[0][2]
        places.append({"code": s["code"], "pop": 0, "cz": cz, "sk": sk, "en": en,
                       "lat": round(lat, 5), "lon": round(lon, 5), "state": s["id"],
                       "first_state": s["id"], "geonames": None, "zone": s["zone"]})
    used = {(s["code"], s["zone"]) for s in states if s["id"] not in have}
    return ["regions.PRINCIPAL_PLACES: %s %s is not needed" % key
            for key in sorted(set(regions.PRINCIPAL_PLACES) - used)]


def number_places(places):
    """IDs: the Czech towns, the Slovak ones, then every other state in code
    order, each by population; Praha is fixed at the home place ID."""
    def order(p):
        rank = 0 if p["code"] == "CZ" else 1 if p["code"] == "SK" else 2
        return (rank, p["code"] if rank == 2 else "", -p["pop"], p["en"])

    places.sort(key=order)
    praha = [p for p in places if p["geonames"] == "3067696"]
    if len(praha) != 1:
        raise SystemExit("Praha is not in the city list")
    praha[0]["id"] = HOME_PLACE_ID
    next_id = 1
    for p in places:
        if "id" in p:
            continue
        if next_id == HOME_PLACE_ID:
            next_id += 1
        p["id"] = next_id
        next_id += 1
    places.sort(key=lambda p: p["id"])


# ------------------------------------------------------------ the whole run

def build_all(current_year):
    """Every table of the seed; returns a dict of states, lc, approximated,
    places, notes (warnings worth a look) and name_diffs (the state names
    that differ from iso-codes')."""
    notes, diffs = [], []
    states, cities, zone_tab = build_states(current_year, notes, diffs)
    places, warnings = build_places(states, cities, zone_tab, current_year, notes)
    notes += warnings
    notes += add_principal_places(states, places, zone_tab, sources.read_zone1970_tab())
    number_places(places)
    states.sort(key=lambda s: s["id"])
    lc, approximated = build_lc(states, current_year)
    return {"states": states, "lc": lc, "approximated": approximated, "places": places, "notes": notes,
            "name_diffs": diffs}


def zone_pairs(places):
    """(state, own zone of the place) -> number of places."""
    out = {}
    for p in places:
        key = (p["state"], p["zone"])
        out[key] = out.get(key, 0) + 1
    return out


# -------------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--year", type=int, default=datetime.date.today().year,
                    help="the current year: it sets the states' standard offsets")
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "../../seed/personal")))
    ap.add_argument("--quiet", action="store_true", help="print the totals only, not the lists behind them")
    args = ap.parse_args()

    built = build_all(args.year)
    states, lc, approximated, places = built["states"], built["lc"], built["approximated"], built["places"]

    stamp = "Generated by data/gen/geo/generate.py from tzdata %s; do not edit by hand." % tzdata_version()
    write_tsv(os.path.join(args.out, "Stat.tsv"),
              [stamp, "Zona: standard offset in hours east of UT in %d; Lock: shipped row." % args.year],
              ["ID", "StatCZ", "StatSK", "StatEN", "Zona", "Skupina", "Kod", "Lock"],
              [[s["id"], s["cz"], s["sk"], s["en"], hours(s["zona"]), s["skupina"], s["code"], 1]
               for s in states])
    write_tsv(os.path.join(args.out, "LC.tsv"),
              [stamp, "Years %d to %d; dates are local clock day counts since 1899-12-30, "
                      "both bounds inclusive." % (FIRST_YEAR, LAST_YEAR)],
              ["Stat", "Rok", "Typ", "Standard", "Start1", "Stop1", "Posun1", "Start2", "Stop2", "Posun2"],
              lc)
    write_tsv(os.path.join(args.out, "Mista.tsv"),
              [stamp, "Cities: GeoNames (CC BY 4.0) as packaged in libgeonames0 / libgeonames-common."],
              ["ID", "NazevCZ", "NazevSK", "NazevEN", "Sirka", "Delka", "Stat"],
              [[p["id"], p["cz"], p["sk"], p["en"], float(p["lat"]), float(p["lon"]), p["state"]]
               for p in places])

    print("Stat: %d rows, LC: %d rows (%d to %d), Mista: %d rows"
          % (len(states), len(lc), FIRST_YEAR, LAST_YEAR, len(places)))
    print("years approximated (the rule kinds cannot hold them exactly): %d" % len(approximated))
    if not args.quiet:
        for s, year, (wrong, dev), segs in approximated:
            pieces = " ".join("%+.4g" % hours(o) for _a, _b, o in segs)
            print("  %4d %-36s %-20s %7.1f h of the year off by up to %.2f h; offsets %s"
                  % (year, s["en"], s["zone"], wrong, dev, pieces))
    splits = [s for s in states if "split_from" in s]
    print("rows split off for zones whose clocks differ from their row's since %d: %d (IDs %d to %d)"
          % (SPLIT_YEAR, len(splits), splits[0]["id"], splits[-1]["id"]) if splits else
          "rows split off: none")
    if not args.quiet:
        for s in splits:
            print("  %3d %-40s %-30s from row %d" % (s["id"], s["en"], s["zone"], s["split_from"]))
    look = lookup.ZoneLookup({s["id"]: hours(s["zona"]) for s in states}, lc, args.year)
    place_days = lookup.PlaceDays(look, SPLIT_YEAR, args.year + 5)
    share, good, total, off = place_days.share(zone_pairs(places))
    before = {}
    for p in places:
        key = (p["first_state"], p["zone"])
        before[key] = before.get(key, 0) + 1
    share0 = place_days.share(before)[0]
    print("place-days %d to %d whose state's lookup equals zoneinfo of the place's own zone: "
          "%.6f (%d of %d; %.6f with the places on the rows they were split from)"
          % (SPLIT_YEAR, args.year + 5, share, good, total, share0))
    for state, zone, n, wrong in off[:10]:
        print("  state %d, zone %s: %d place(s), %d days differ" % (state, zone, n, wrong))
    print("state names differing from iso-codes (reviewed in names.py): %d" % len(built["name_diffs"]))
    if not args.quiet:
        for d in built["name_diffs"]:
            print("  " + d)
    for note in built["notes"]:
        print("note:", note)


def tzdata_version():
    try:
        with open(os.path.join(tzdb.ZONEINFO, "tzdata.zi"), encoding="ascii") as f:
            return f.readline().split()[-1]
    except OSError:
        return "?"


if __name__ == "__main__":
    main()
