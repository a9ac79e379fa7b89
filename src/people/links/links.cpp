// The checked opener of mail and web addresses.
#include "people/links/links.h"

#include <QRegularExpression>

#include "ui/Files.h"

QUrl MailUrl(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty() || a.indexOf('@') < 1 || a.indexOf('.') < 1) return {};
    // Everything but the unreserved characters and the "@" is encoded, so the
    // address is all of the URL's path and nothing else.
    const QByteArray encoded = QUrl::toPercentEncoding(a, "@");
    QUrl url = QUrl::fromEncoded("mailto:" + encoded, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mailto") || url.hasQuery() || url.hasFragment()) return {};
    return url;
}

QUrl WebUrl(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!scheme.match(t).hasMatch()) t = QStringLiteral("http://") + t;
    const QUrl url(t, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

bool OpenExternalUrl(const QUrl& url) {
    if (url.isEmpty() || !url.isValid()) return false;
    return OpenUrlWithSystem && OpenUrlWithSystem(url);
}
