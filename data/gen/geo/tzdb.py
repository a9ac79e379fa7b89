"""Reading the compiled time-zone database (TZif files) of the system.

A zone is turned into a list of UT transitions with the offset that holds
from each of them, extended past the end of the file's table by the POSIX TZ
rule of its footer.  Times are seconds of the Unix epoch, offsets seconds
east of UT.  Python standard library only.
"""

import calendar
import os
import re
import struct

ZONEINFO = "/usr/share/zoneinfo"


class TzError(Exception):
    pass


def _read_block(data, pos, v2):
    """One TZif data block; returns (transitions, type indexes, types, end)."""
    if data[pos:pos + 4] != b"TZif":
        raise TzError("not a TZif file")
    counts = struct.unpack_from(">6l", data, pos + 20)
    isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = counts
    pos += 44
    tsize = 8 if v2 else 4
    times = list(struct.unpack_from(">%d%s" % (timecnt, "q" if v2 else "l"), data, pos))
    pos += timecnt * tsize
    idx = list(data[pos:pos + timecnt])
    pos += timecnt
    types = []
    for _ in range(typecnt):
        utoff, isdst, _abbr = struct.unpack_from(">lBB", data, pos)
        types.append((utoff, isdst))
        pos += 6
    pos += charcnt + leapcnt * (tsize + 4) + isstdcnt + isutcnt
    return times, idx, types, pos


def _parse_offset(text, pos):
    """[+-]hh[:mm[:ss]] at pos; returns (seconds, new pos)."""
    m = re.compile(r"([+-]?)(\d{1,3})(?::(\d{1,2}))?(?::(\d{1,2}))?").match(text, pos)
    if not m:
        raise TzError("bad time in TZ rule %r" % text)
    sec = int(m.group(2)) * 3600 + int(m.group(3) or 0) * 60 + int(m.group(4) or 0)
    return (-sec if m.group(1) == "-" else sec), m.end()


def _parse_name(text, pos):
    if pos < len(text) and text[pos] == "<":
        end = text.index(">", pos)
        return text[pos + 1:end], end + 1
    m = re.compile(r"[A-Za-z]{3,}").match(text, pos)
    if not m:
        raise TzError("bad zone name in TZ rule %r" % text)
    return m.group(0), m.end()


def _parse_date(text, pos):
    """Mm.w.d, Jn or n, with an optional /time; returns (rule, pos)."""
    m = re.compile(r"M(\d+)\.(\d)\.(\d)|J(\d+)|(\d+)").match(text, pos)
    if not m:
        raise TzError("bad date in TZ rule %r" % text)
    if m.group(1):
        rule = ("M", int(m.group(1)), int(m.group(2)), int(m.group(3)))
    elif m.group(4):
        rule = ("J", int(m.group(4)))
    else:
        rule = ("N", int(m.group(5)))
    pos = m.end()
    tod = 7200
    if pos < len(text) and text[pos] == "/":
        tod, pos = _parse_offset(text, pos + 1)
    return rule + (tod,), pos


class PosixRule:
    """The POSIX TZ string of a TZif footer (with the v3 extensions)."""

    def __init__(self, text):
        self.text = text
        name, pos = _parse_name(text, 0)
        off, pos = _parse_offset(text, pos)
        self.std = -off
        self.dst = None
        self.start = self.end = None
        if pos < len(text):
            _name, pos = _parse_name(text, pos)
            self.dst = self.std + 3600
            if pos < len(text) and text[pos] != ",":
                off, pos = _parse_offset(text, pos)
                self.dst = -off
            if pos >= len(text) or text[pos] != ",":
                raise TzError("TZ rule without dates %r" % text)
            self.start, pos = _parse_date(text, pos + 1)
            if text[pos:pos + 1] != ",":
                raise TzError("TZ rule without end date %r" % text)
            self.end, pos = _parse_date(text, pos + 1)
        if pos != len(text):
            raise TzError("trailing text in TZ rule %r" % text)

    @staticmethod
    def _day(rule, year):
        """Unix seconds of 0h of the rule's day in the given year."""
        jan1 = calendar.timegm((year, 1, 1, 0, 0, 0))
        kind = rule[0]
        if kind == "J":  # 1..365, 29 February never counted
            n = rule[1]
            day = n - 1
            if calendar.isleap(year) and n >= 60:
                day += 1
            return jan1 + day * 86400
        if kind == "N":  # 0..365, leap days counted
            return jan1 + rule[1] * 86400
        _k, month, week, wday = rule[:4]
        first = calendar.timegm((year, month, 1, 0, 0, 0))
        first_wday = (calendar.weekday(year, month, 1) + 1) % 7  # 0 = Sunday
        day = 1 + (wday - first_wday) % 7 + (week - 1) * 7
        last = calendar.monthrange(year, month)[1]
        while day > last:  # week 5 means the last such weekday
            day -= 7
        return first + (day - 1) * 86400

    def transitions(self, year):
        """The UT transitions of one year as (time, offset after it)."""
        if self.dst is None:
            return []
        t_start = self._day(self.start, year) + self.start[-1] - self.std
        t_end = self._day(self.end, year) + self.end[-1] - self.dst
        return sorted([(t_start, self.dst), (t_end, self.std)])


class Zone:
    """One zone of the database: offset changes as (UT seconds, offset)."""

    def __init__(self, name, last_year=2040):
        self.name = name
        path = os.path.join(ZONEINFO, name)
        with open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"TZif":
            raise TzError("%s: not a TZif file" % path)
        version = data[4:5]
        times, idx, types, pos = _read_block(data, 0, False)
        footer = ""
        if version >= b"2":
            times, idx, types, pos = _read_block(data, pos, True)
            end = data.index(b"\n", pos + 1)
            footer = data[pos + 1:end].decode("ascii")
        if not types:
            raise TzError("%s: no local time types" % path)
        self.initial = types[0][0]
        self.rule = PosixRule(footer) if footer else None
        changes = [(t, types[i][0]) for t, i in zip(times, idx)]
        if self.rule is not None:
            last_t = changes[-1][0] if changes else -(2 ** 62)
            first_year = 1900
            if changes:
                first_year = max(1900, _year_of(last_t))
            if self.rule.dst is None:
                if not changes or changes[-1][1] != self.rule.std:
                    changes.append((max(last_t + 1, calendar.timegm((first_year, 1, 1, 0, 0, 0))),
                                    self.rule.std))
            else:
                for y in range(first_year, last_year + 1):
                    for t, off in self.rule.transitions(y):
                        if t > last_t:
                            changes.append((t, off))
        # Keep only real changes of the offset, in time order.
        self.changes = []
        cur = self.initial
        for t, off in sorted(changes):
            if off != cur:
                self.changes.append((t, off))
                cur = off

    def offset_at(self, t):
        """Offset in seconds east of UT at the UT instant t (Unix seconds)."""
        off = self.initial
        for ct, coff in self.changes:
            if ct > t:
                break
            off = coff
        return off

    def intervals(self, t0, t1):
        """Pieces of constant offset covering [t0, t1): (from, to, offset)."""
        out = []
        off = self.initial
        start = t0
        for ct, coff in self.changes:
            if ct <= t0:
                off = coff
                continue
            if ct >= t1:
                break
            out.append((start, ct, off))
            start, off = ct, coff
        out.append((start, t1, off))
        return out


def _year_of(t):
    import time
    return time.gmtime(t).tm_year


def local_year_segments(zone, year):
    """The local year split into pieces of one offset.

    Returns (la, lb, offset) with la, lb the local clock readings (Unix-style
    seconds of a naive local time) at which the piece begins and ends; pieces
    are clipped to the local year and merged when the offset repeats; clock
    readings that occur twice are counted with their first occurrence.
    """
    y0 = calendar.timegm((year, 1, 1, 0, 0, 0))
    y1 = calendar.timegm((year + 1, 1, 1, 0, 0, 0))
    segs = []
    for a, b, off in zone.intervals(y0 - 16 * 3600, y1 + 16 * 3600):
        la, lb = max(a + off, y0), min(b + off, y1)
        if segs:
            # A repeated stretch of clock time belongs to its first occurrence.
            la = max(la, segs[-1][1])
        if lb <= la:
            continue
        if segs and segs[-1][2] == off:
            segs[-1] = (segs[-1][0], lb, off)
        else:
            segs.append((la, lb, off))
    return segs
