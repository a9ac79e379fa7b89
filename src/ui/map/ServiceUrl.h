// The addresses of the network services the program reaches (map tiles,
// geocoding): https to any host, plain http only to 127.0.0.1 (a service on
// this machine), never with a user name or password in the address.
#pragma once

#include <QString>
#include <QUrl>

// True while the environment variable ORBELUN_LOOPBACK_ONLY is set (to
// anything but empty or "0"): the program then reaches no service beyond this
// machine, only 127.0.0.1 (the tests run so).
bool LoopbackOnly();

// True for an https address, or an http address whose host is 127.0.0.1;
// false for any other scheme, an address without host and one with user info.
// Under LoopbackOnly only addresses of 127.0.0.1 are accepted.
bool IsAcceptedServiceUrl(const QUrl& url);

// True for a tile address template of the accepted kind that holds each of
// "{x}", "{y}" and "{z}" (outside the host), e.g. "https://tiles.example.org/{z}/{x}/{y}.png".
bool IsAcceptedTileTemplate(const QString& tmpl);

// The template with the placeholders replaced by the tile's numbers.
QString ExpandTileTemplate(const QString& tmpl, int z, int x, int y);

// The User-Agent the program sends to every service: its name and the
// version the build is of ("Orbelun/4.9 (desktop astrology program)").
QByteArray ServiceUserAgent();

// The most redirects a request follows (ServiceGet.h follows them).
inline constexpr int kMaxRedirects = 5;
