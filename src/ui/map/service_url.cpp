// Accepted service addresses and the tile address template.
#include "ui/map/ServiceUrl.h"

#ifndef ORBELUN_VERSION
#error "ORBELUN_VERSION: the build names the program's version"
#endif

bool LoopbackOnly() {
    const QByteArray v = qgetenv("ORBELUN_LOOPBACK_ONLY");
    // Any non-empty value other than "0" turns loopback-only mode on.
    return !v.isEmpty() && v != "0";
}

bool IsAcceptedServiceUrl(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return false;
    if (!url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host();
    if (host.isEmpty()) return false;
    if (LoopbackOnly() && host != u"127.0.0.1") return false;
    if (scheme == u"https") return true;
    return scheme == u"http" && host == u"127.0.0.1";
}

bool IsAcceptedTileTemplate(const QString& tmpl) {
    const QString t = tmpl.trimmed();
    for (const char* p : {"{x}", "{y}", "{z}"})
        if (!t.contains(QLatin1String(p))) return false;
    // Two expansions with different numbers: a placeholder in the host, port or scheme would make
    // the two URLs differ there, and the template is refused.
    const QUrl a(ExpandTileTemplate(t, 0, 0, 0), QUrl::StrictMode);
    const QUrl b(ExpandTileTemplate(t, 1, 2, 3), QUrl::StrictMode);
    if (!IsAcceptedServiceUrl(a) || !IsAcceptedServiceUrl(b)) return false;
    // The placeholders belong in the path or the query, never in the host or port.
    return a.host() == b.host() && a.port() == b.port() && a.scheme() == b.scheme();
}

QString ExpandTileTemplate(const QString& tmpl, int z, int x, int y) {
    QString s = tmpl.trimmed();
    s.replace(QLatin1String("{z}"), QString::number(z));
    s.replace(QLatin1String("{x}"), QString::number(x));
    s.replace(QLatin1String("{y}"), QString::number(y));
    return s;
}

QByteArray ServiceUserAgent() { return QByteArrayLiteral("Orbelun/" ORBELUN_VERSION " (desktop astrology program)"); }
