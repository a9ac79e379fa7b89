#!/usr/bin/env python3
"""Checks the generated "Stat", "LC" and "Mista" seed files.

    python3 data/gen/geo/check.py [--year CURRENT_YEAR] [--dir DIR]

Reads the TSV files as the seed generator does, looks offsets up exactly as
the program's zone lookup does (the year's rule row; Typ 0 its Standard;
Typ 1/2 the offset of the window holding the local moment, window 2 winning,
both bounds inclusive; otherwise the state's Zona), and compares:
- the fixed examples (Praha, New York, Kolkata, Sydney, and the regions
  without their neighbours' summer time: Brisbane, Darwin, Phoenix, Regina);
- the table structure (IDs, codes, the region IDs the places window relies
  on, one row per state and year, window bounds inside their year);
- that every state has a place;
- every place's state against zoneinfo of the place's own zone at noon of
  every day from 1970 on (fails when fewer than 99 % of the place-days
  agree);
- every state against Python's own zoneinfo at many local moments, away
  from the hours around a change, outside the years the generator reported
  as approximated.
Exits non-zero on any failure.
"""

import argparse
import datetime
import os
import random
import sys
import zoneinfo

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402
import lookup  # noqa: E402
import regions  # noqa: E402

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL:", msg)


def unescape(field):
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\", "#": "#"}[field[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_tsv(path):
    rows, header = [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = [unescape(x) for x in line.split("\t")]
            if header is None:
                header = fields
                continue
            if len(fields) != len(header):
                fail("%s: %d fields in %r" % (path, len(fields), line[:60]))
                continue
            rows.append(dict(zip(header, fields)))
    return rows


def num(text):
    return None if text == "" else float(text)


class Lookup(lookup.ZoneLookup):
    """The program's lookup over the rows of the files."""

    def __init__(self, stat, lc, current_year):
        seen = set()
        for r in lc:
            key = (int(r["Stat"]), int(r["Rok"]))
            if key in seen:
                fail("two LC rows for state %d year %d" % key)
            seen.add(key)
        cols = ["Stat", "Rok", "Typ", "Standard", "Start1", "Stop1", "Posun1", "Start2", "Stop2", "Posun2"]
        super().__init__({r["ID"]: r["Zona"] for r in stat}, [[r[c] for c in cols] for r in lc], current_year)



day_count = lookup.day_count


def expect(what, got, want):
    if abs(got - want) > 1e-9:
        fail("%s: %+g, expected %+g" % (what, got, want))
    else:
        print("ok: %s = %+g" % (what, got))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--year", type=int, default=datetime.date.today().year)
    ap.add_argument("--dir", default=os.path.normpath(os.path.join(HERE, "../../seed/personal")))
    ap.add_argument("--samples", type=int, default=400, help="moments per state and zone check")
    args = ap.parse_args()

    stat = read_tsv(os.path.join(args.dir, "Stat.tsv"))
    lc = read_tsv(os.path.join(args.dir, "LC.tsv"))
    mista = read_tsv(os.path.join(args.dir, "Mista.tsv"))
    look = Lookup(stat, lc, args.year)
    states = {int(r["ID"]): r for r in stat}
    places = {int(r["ID"]): r for r in mista}
    if len(states) != len(stat):
        fail("Stat IDs are not unique")
    if len(places) != len(mista):
        fail("Mista IDs are not unique")

    def state_of_place(name_cz):
        hits = [p for p in mista if p["NazevCZ"] == name_cz]
        if not hits:
            fail("no place %s" % name_cz)
            return None
        return int(hits[0]["Stat"])

    # The fixed examples.
    praha = places.get(479)
    if not praha or praha["NazevCZ"] != "Praha":
        fail("place 479 is not Praha")
    cz = int(praha["Stat"]) if praha else 2
    expect("Praha 1990-07-01 12:00", look.offset_at(cz, datetime.datetime(1990, 7, 1, 12)), 2)
    expect("Praha 1990-01-01 12:00", look.offset_at(cz, datetime.datetime(1990, 1, 1, 12)), 1)
    expect("Praha 1990-03-25 02:00 (start, inclusive)", look.offset_at(cz, datetime.datetime(1990, 3, 25, 2)), 2)
    expect("Praha 1990-03-25 01:59", look.offset_at(cz, datetime.datetime(1990, 3, 25, 1, 59)), 1)
    expect("Praha 1990-09-30 03:00 (stop, inclusive)", look.offset_at(cz, datetime.datetime(1990, 9, 30, 3)), 2)
    expect("Praha 1990-09-30 03:01", look.offset_at(cz, datetime.datetime(1990, 9, 30, 3, 1)), 1)
    expect("Praha 1899-07-01 (before the table)", look.offset_at(cz, datetime.datetime(1899, 7, 1, 12)), 1)
    ny = state_of_place("New York")
    if ny is not None:
        expect("New York 2000-07-04 12:00", look.offset_at(ny, datetime.datetime(2000, 7, 4, 12)), -4)
        expect("New York 2000-01-04 12:00", look.offset_at(ny, datetime.datetime(2000, 1, 4, 12)), -5)
    kol = state_of_place("Kalkata") or state_of_place("Kolkata")
    if kol is not None:
        for month in range(1, 13):
            expect("Kolkata 2000-%02d-15" % month, look.offset_at(kol, datetime.datetime(2000, month, 15, 12)), 5.5)
    syd = state_of_place("Sydney")
    if syd is not None:
        expect("Sydney 2020-01-15 12:00", look.offset_at(syd, datetime.datetime(2020, 1, 15, 12)), 11)
        expect("Sydney 2020-07-15 12:00", look.offset_at(syd, datetime.datetime(2020, 7, 15, 12)), 10)
        expect("Sydney 2020-12-31 23:59", look.offset_at(syd, datetime.datetime(2020, 12, 31, 23, 59, 59)), 11)
    # Regions without the summer time of their neighbours.
    for name, dt, want in [("Brisbane", datetime.datetime(2020, 1, 15, 12), 10),
                           ("Darwin", datetime.datetime(2020, 1, 15, 12), 9.5),
                           ("Adelaide", datetime.datetime(2020, 1, 15, 12), 10.5),
                           ("Phoenix", datetime.datetime(2020, 7, 15, 12), -7),
                           ("Tucson", datetime.datetime(2020, 7, 15, 12), -7),
                           ("Denver", datetime.datetime(2020, 7, 15, 12), -6),
                           ("Regina", datetime.datetime(2020, 7, 15, 12), -6),
                           ("Saskatoon", datetime.datetime(2020, 7, 15, 12), -6),
                           ("Winnipeg", datetime.datetime(2020, 7, 15, 12), -5)]:
        st = state_of_place(name)
        if st is not None:
            expect("%s %s" % (name, dt), look.offset_at(st, dt), want)

    # Structure.
    for sid, code in [(i, c) for c, lst in regions.REGIONS.items() for i, *_ in lst if i is not None]:
        if sid not in states or states[sid]["Kod"] != code:
            fail("state %d must exist with code %s" % (sid, code))
    for r in stat:
        if r["Lock"] != "1" or r["Skupina"] not in ("0", "1") or not r["StatCZ"] or not r["StatEN"]:
            fail("state row %s incomplete" % r["ID"])
    for r in lc:
        sid, y, typ = int(r["Stat"]), int(r["Rok"]), int(r["Typ"])
        if sid not in states:
            fail("LC row for unknown state %d" % sid)
        if not generate.FIRST_YEAR <= y <= generate.LAST_YEAR:
            fail("LC year %d out of range" % y)
        if typ == 0:
            if num(r["Standard"]) is None:
                fail("LC %d/%d: Typ 0 without Standard" % (sid, y))
            continue
        y0 = day_count(datetime.datetime(y, 1, 1))
        y1 = day_count(datetime.datetime(y + 1, 1, 1))
        for k in ("1", "2") if typ == 2 else ("1",):
            a, b = num(r["Start" + k]), num(r["Stop" + k])
            if a is None or b is None or not (y0 <= a < b < y1) or num(r["Posun" + k]) is None:
                fail("LC %d/%d: bad window %s" % (sid, y, k))
    for r in mista:
        if int(r["Stat"]) not in states:
            fail("place %s has unknown state %s" % (r["ID"], r["Stat"]))
        if not (-90 <= float(r["Sirka"]) <= 90 and -180 <= float(r["Delka"]) <= 180):
            fail("place %s has bad coordinates" % r["ID"])

    built = generate.build_all(args.year)
    with_place = {int(r["Stat"]) for r in mista}
    for sid in sorted(set(states) - with_place):
        fail("state %d (%s) has no place" % (sid, states[sid]["StatEN"]))

    # Every place's state against zoneinfo of the place's own zone, each day
    # at noon from the year the split rows start.
    zone_of_place = {p["id"]: p["zone"] for p in built["places"]}
    pairs = {}
    for r in mista:
        pid = int(r["ID"])
        if pid not in zone_of_place:
            fail("place %d is not what the generator makes" % pid)
            continue
        key = (int(r["Stat"]), zone_of_place[pid])
        pairs[key] = pairs.get(key, 0) + 1
    share, good, total, _off = lookup.place_day_share(look, pairs, generate.SPLIT_YEAR, args.year + 5)
    print("place-days agreeing with zoneinfo: %.6f (%d of %d)" % (share, good, total))
    if share <= 0.99:
        fail("only %.4f of the place-days agree with zoneinfo" % share)

    # Against zoneinfo, away from the changes and the approximated years.
    gstates, approximated = built["states"], built["approximated"]
    skip = {(s["id"], y) for s, y, _e, _g in approximated}
    rnd = random.Random(12345)
    checked = wrong = 0
    for s in gstates:
        zi = zoneinfo.ZoneInfo(s["zone"])
        changes = [t for t, _o in s["tz"].changes]
        for _ in range(args.samples):
            y = rnd.randint(1900, args.year + 5)
            if (s["id"], y) in skip:
                continue
            dt = datetime.datetime(y, 1, 1) + datetime.timedelta(seconds=rnd.randint(0, 365 * 86400 - 1))
            ut = (dt - datetime.datetime(1970, 1, 1)).total_seconds() - look.offset_at(s["id"], dt) * 3600
            if any(abs(ut - t) < 3 * 3600 for t in changes):
                continue
            want = dt.replace(tzinfo=zi).utcoffset().total_seconds() / 3600
            checked += 1
            if abs(look.offset_at(s["id"], dt) - want) > 1e-6:
                wrong += 1
                if wrong <= 20:
                    fail("%s (%d) %s: %+g, zoneinfo %+g" % (s["en"], s["id"], dt, look.offset_at(s["id"], dt), want))
    print("zoneinfo comparison: %d moments, %d differ" % (checked, wrong))
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
