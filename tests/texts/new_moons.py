#!/usr/bin/env python3
"""The first new moon after 21 January 08:00 UT of each year, from PyEphem.

Prints one line per year: year, then the new moon's UT moment as
"year month day hour minute second". The four pillars tests compare the
program's own lunar new year with these moments.
"""
import sys

import ephem


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    for year in range(first, last + 1):
        moon = ephem.next_new_moon(ephem.Date("%d/1/21 08:00:00" % year))
        y, m, d, hh, mm, ss = moon.tuple()
        print(year, y, m, d, hh, mm, int(ss))


if __name__ == "__main__":
    main()
