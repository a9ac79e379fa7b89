"""The program's zone lookup over "Stat" and "LC" (ZoneOffsetAt), and the
share of place-days on which it agrees with Python's zoneinfo.

The lookup is the program's: a state the table does not have gives 0; the
state's Zona holds unless the local moment's year (1900 to current year + 5)
has a rule row, the first row of a state and year counting; Typ 0 gives its
Standard; Typ 1 and 2 give the offset of the window holding the local
moment, both bounds inclusive, window 2 winning.  Moments are local clock
day counts since 1899-12-30.
"""

import datetime
import zoneinfo

EPOCH = datetime.datetime(1899, 12, 30)


def day_count(dt):
    """Day count since 1899-12-30 of a naive local date-time (1899-12-30 on)."""
    delta = dt - EPOCH
    return delta.days + (delta.seconds + delta.microseconds / 1e6) / 86400


def year_of(moment):
    return (EPOCH + datetime.timedelta(days=int(moment // 1))).year


def _num(value):
    if value is None or value == "":
        return None
    return float(value)


class ZoneLookup:
    def __init__(self, zona, lc_rows, current_year):
        """zona: state ID -> hours; lc_rows: rows in the column order of "LC"
        (Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2)."""
        self.zona = {int(k): float(v) for k, v in zona.items()}
        self.rules = {}
        for r in lc_rows:
            key = (int(r[0]), int(r[1]))
            if key not in self.rules:
                self.rules[key] = (int(r[2]),) + tuple(_num(v) for v in r[3:10])
        self.current_year = current_year

    def offset(self, state, moment, year=None):
        """Offset in hours east of UT at the local moment (a day count)."""
        if state not in self.zona:
            return 0.0
        result = self.zona[state]
        y = year_of(moment) if year is None else year
        if y < 1900 or y > self.current_year + 5:
            return result
        rule = self.rules.get((state, y))
        if rule is None:
            return result
        typ, standard, start1, stop1, posun1, start2, stop2, posun2 = rule
        if typ == 0:
            return standard
        if typ in (1, 2):
            if start1 <= moment <= stop1:
                result = posun1
            if typ == 2 and start2 <= moment <= stop2:
                result = posun2
        return result

    def offset_at(self, state, dt):
        """The offset at a naive local date-time."""
        return self.offset(state, day_count(dt), dt.year)


class PlaceDays:
    """The lookup's and zoneinfo's offsets on each day from first_year-01-01
    to last_year-12-31 at the local hour, computed once per state and zone."""

    def __init__(self, look, first_year, last_year, hour=12):
        self.look = look
        self.days = []
        d = datetime.datetime(first_year, 1, 1, hour)
        end = datetime.datetime(last_year, 12, 31, hour)
        while d <= end:
            self.days.append((d, day_count(d)))
            d += datetime.timedelta(days=1)
        self.by_state, self.by_zone = {}, {}

    def state(self, state):
        if state not in self.by_state:
            offset = self.look.offset
            self.by_state[state] = [offset(state, m, dt.year) for dt, m in self.days]
        return self.by_state[state]

    def zone(self, zone):
        if zone not in self.by_zone:
            zi = zoneinfo.ZoneInfo(zone)
            self.by_zone[zone] = [zi.utcoffset(dt.replace(tzinfo=zi)).total_seconds() / 3600
                                  for dt, _m in self.days]
        return self.by_zone[zone]

    def share(self, pairs):
        """Share of (place, day) pairs on which the lookup of the place's
        state equals zoneinfo's offset of the place's own zone.

        pairs: (state, zone) -> number of places.  Returns (share, matching
        place-days, all place-days, [(state, zone, places, days off)] worst
        first).
        """
        good = total = 0
        off = []
        n_days = len(self.days)
        for (state, zone), n in sorted(pairs.items()):
            wrong = sum(1 for a, b in zip(self.state(state), self.zone(zone)) if a != b)
            good += n * (n_days - wrong)
            total += n * n_days
            if wrong:
                off.append((state, zone, n, wrong))
        off.sort(key=lambda x: -x[2] * x[3])
        return (good / total if total else 1.0), good, total, off


def place_day_share(look, pairs, first_year, last_year, hour=12):
    """PlaceDays(...).share(pairs) in one call."""
    return PlaceDays(look, first_year, last_year, hour).share(pairs)
