#!/usr/bin/env python3
"""The Moon's events of a span of years by PyEphem, as local times of a zone.

Prints one line per event, sorted by time:
  new|full|quarter            YYYY-MM-DD HH:MM
  ingress                     YYYY-MM-DD HH:MM  sign 1..12 (tropical, equinox of date)
  node                        YYYY-MM-DD HH:MM  (the ecliptic latitude changes sign)
  turn                        YYYY-MM-DD HH:MM  rising|falling (the latitude's direction after it)
  perigee|apogee              YYYY-MM-DD HH:MM  (distance minimum or maximum)
The fields are separated by tabs; the times are local (zoneinfo) and rounded
to the minute.

Usage: lunar_reference.py FIRST_YEAR LAST_YEAR [ZONE]   (zone default Europe/Prague)
"""
import datetime
import math
import sys
from zoneinfo import ZoneInfo

import ephem

HOUR = 1.0 / 24.0


def moon(t):
    m = ephem.Moon(ephem.Date(t))
    ecl = ephem.Ecliptic(m, epoch=ephem.Date(t))
    return math.degrees(ecl.lon), math.degrees(ecl.lat), m.earth_distance


def lon(t):
    return moon(t)[0]


def lat(t):
    return moon(t)[1]


def dist(t):
    return moon(t)[2]


def bisect(f, a, b, steps=40):
    """A root of f between a and b, where f changes sign."""
    fa = f(a)
    for _ in range(steps):
        c = (a + b) / 2
        fc = f(c)
        if (fc > 0) == (fa > 0):
            a, fa = c, fc
        else:
            b = c
    return (a + b) / 2


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    zone = ZoneInfo(sys.argv[3] if len(sys.argv) > 3 else "Europe/Prague")
    start = ephem.Date(datetime.datetime(first - 1, 12, 20))
    end = ephem.Date(datetime.datetime(last + 1, 1, 12))
    events = []

    for kind, step in (("new", ephem.next_new_moon), ("full", ephem.next_full_moon),
                       ("quarter", ephem.next_first_quarter_moon), ("quarter", ephem.next_last_quarter_moon)):
        t = start
        while True:
            t = step(t)
            if t > end:
                break
            events.append((float(t), kind, ""))
            t = ephem.Date(t + 1)

    # Two hours hold neither two ingresses nor two node crossings.
    t = float(start)
    prev = moon(t)
    while t < float(end):
        u = t + 2 * HOUR
        cur = moon(u)
        # Ingress: the sign of the longitude changes.
        s0, s1 = int(prev[0] // 30), int(cur[0] // 30)
        if s0 != s1:
            target = 30.0 * s1
            x = bisect(lambda v: (lon(v) - target + 180.0) % 360.0 - 180.0, t, u)
            events.append((x, "ingress", str(s1 + 1)))
        # Node: the latitude changes sign.
        if (prev[1] > 0) != (cur[1] > 0):
            events.append((bisect(lat, t, u), "node", ""))
        prev = cur
        t = u

    # Turns of the latitude and extrema of the distance: the sign of the
    # slope flips (they lie days apart). The slope over two hours either side
    # is free of the rounding noise of a one-minute difference.
    def slope(f):
        return lambda v: f(v + 2 * HOUR) - f(v - 2 * HOUR)

    for f, name in ((lat, "turn"), (dist, "apsis")):
        g = slope(f)
        t = float(start)
        gp = g(t)
        while t < float(end):
            u = t + 6 * HOUR
            gu = g(u)
            if (gp > 0) != (gu > 0):
                x = bisect(g, t, u)
                if name == "turn":
                    events.append((x, "turn", "rising" if gu > 0 else "falling"))
                else:
                    events.append((x, "apogee" if gp > 0 else "perigee", ""))
            gp = gu
            t = u

    for x, kind, extra in sorted(events):
        utc = ephem.Date(x).datetime().replace(tzinfo=datetime.timezone.utc)
        local = (utc + datetime.timedelta(seconds=30)).astimezone(zone)
        if local.year < first or local.year > last:
            continue
        print("%s\t%s\t%s" % (kind, local.strftime("%Y-%m-%d %H:%M"), extra))


if __name__ == "__main__":
    main()
