"""Readers of the system data files the geographic seed tables come from.

- country codes and zones: tzdata's iso3166.tab, zone.tab and zone1970.tab;
- country names: iso-codes' iso_3166-1.json and its cs/sk gettext catalogues;
- cities: the GeoNames list compiled into libgeonames0 (a GVariant array in
  a zlib-compressed GResource of the shared library), with the city names of
  libgeonames-common's gettext catalogues (keyed by GeoNames ID).
Python standard library only.
"""

import json
import os
import re
import struct
import zlib

ZONEINFO = "/usr/share/zoneinfo"
ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE = "/usr/share/locale"
GEONAMES_LIB_DIRS = ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]


class SourceError(Exception):
    pass


def read_mo(path):
    """A gettext .mo catalogue as a dict msgid -> msgstr (empty when missing)."""
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack_from("<I", data, 0)[0]
    endian = "<" if magic == 0x950412DE else ">"
    if struct.unpack_from(endian + "I", data, 0)[0] != 0x950412DE:
        raise SourceError("%s: not a gettext catalogue" % path)
    _rev, count, ids_at, strs_at = struct.unpack_from(endian + "4I", data, 4)
    out = {}
    for i in range(count):
        length, at = struct.unpack_from(endian + "2I", data, ids_at + 8 * i)
        key = data[at:at + length].decode("utf-8")
        length, at = struct.unpack_from(endian + "2I", data, strs_at + 8 * i)
        value = data[at:at + length].decode("utf-8")
        if key and value:
            out[key] = value
    return out


def read_iso3166_tab():
    """Country codes of tzdata with tzdata's English names, in file order."""
    out = {}
    with open(os.path.join(ZONEINFO, "iso3166.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name = line.rstrip("\n").split("\t")[:2]
            out[code] = name
    return out


def read_zone_tab():
    """zone.tab: code -> list of (zone, latitude, longitude, comment)."""
    out = {}
    with open(os.path.join(ZONEINFO, "zone.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            lat, lon = parse_iso6709(parts[1])
            out.setdefault(parts[0], []).append(
                (parts[2], lat, lon, parts[3] if len(parts) > 3 else ""))
    return out


def read_zone1970_tab():
    """zone1970.tab: zone -> (country codes, latitude, longitude, comment)."""
    out = {}
    with open(os.path.join(ZONEINFO, "zone1970.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            lat, lon = parse_iso6709(parts[1])
            out[parts[2]] = (parts[0].split(","), lat, lon, parts[3] if len(parts) > 3 else "")
    return out


def parse_iso6709(text):
    """+DDMM[SS]+DDDMM[SS] of zone.tab as decimal degrees (lat, lon)."""
    m = re.fullmatch(r"([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?", text)
    if not m:
        raise SourceError("bad coordinates %r" % text)

    def deg(sign, d, mi, s):
        v = int(d) + int(mi) / 60 + int(s or 0) / 3600
        return -v if sign == "-" else v

    return deg(*m.group(1, 2, 3, 4)), deg(*m.group(5, 6, 7, 8))


def read_country_names():
    """code -> (English name, Czech name, Slovak name) from iso-codes.

    A name the Czech or Slovak catalogue does not translate is None.
    """
    with open(ISO_JSON, encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    cs = read_mo(os.path.join(LOCALE, "cs/LC_MESSAGES/iso_3166-1.mo"))
    sk = read_mo(os.path.join(LOCALE, "sk/LC_MESSAGES/iso_3166-1.mo"))
    out = {}
    for e in entries:
        keys = [k for k in (e.get("common_name"), e["name"]) if k]
        en = keys[0]

        def tr(cat):
            for k in keys:
                if k in cat:
                    return cat[k]
            return None

        out[e["alpha_2"]] = (en, tr(cs), tr(sk))
    return out


def _geonames_blob():
    """The decompressed cities resource of libgeonames0."""
    for d in GEONAMES_LIB_DIRS:
        if not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            if not name.startswith("libgeonames.so."):
                continue
            with open(os.path.join(d, name), "rb") as f:
                lib = f.read()
            for m in re.finditer(rb"\x78[\x01\x5e\x9c\xda]", lib):
                try:
                    head = zlib.decompressobj().decompress(lib[m.start():m.start() + 4096], 16)
                except zlib.error:
                    continue
                if re.match(rb"\d+\x00", head):
                    return zlib.decompressobj().decompress(lib[m.start():])
    raise SourceError("libgeonames0 not found: apt-get install libgeonames0 libgeonames-common")


def _offset(data, at, size):
    return int.from_bytes(data[at:at + size], "little")


def _offset_size(n):
    return 1 if n <= 0xFF else 2 if n <= 0xFFFF else 4 if n <= 0xFFFFFFFF else 8


def read_geonames_cities():
    """The GeoNames cities (population over 15000, and capitals).

    Each is a dict: id, name, admin1, country, tz, population, lat, lon.
    The resource is a GVariant array of (sssssssudd): ID, name, admin1 code,
    admin1 name, country code, country name, zone, population, lat, lon.
    """
    data = _geonames_blob()
    n = len(data)
    osz = _offset_size(n)
    last = _offset(data, n - osz, osz)
    count = (n - last) // osz
    cities = []
    start = 0
    for k in range(count):
        end = _offset(data, last + k * osz, osz)
        el = data[start:end]
        m = len(el)
        s = _offset_size(m)
        bounds = [_offset(el, m - (i + 1) * s, s) for i in range(7)]
        strings = []
        pos = 0
        for b in bounds:
            strings.append(el[pos:b - 1].decode("utf-8"))
            pos = b
        pos = (pos + 3) & ~3
        population = struct.unpack_from("<I", el, pos)[0]
        pos = ((pos + 4) + 7) & ~7
        lat, lon = struct.unpack_from("<dd", el, pos)
        cities.append({
            "id": strings[0], "name": strings[1], "admin1": strings[3],
            "country": strings[4], "tz": strings[6], "population": population,
            "lat": lat, "lon": lon,
        })
        start = (end + 7) & ~7
    if len(cities) < 1000:
        raise SourceError("the GeoNames resource looks damaged (%d cities)" % len(cities))
    return cities


def read_city_names(lang):
    """GeoNames ID -> city name in the language (libgeonames-common)."""
    return read_mo(os.path.join(LOCALE, lang, "LC_MESSAGES/geonames.mo"))
