// Mail addresses and web addresses of the persons, handed to the system to open
// with its default application only after a check.
#pragma once

#include <QString>
#include <QUrl>

// "mailto:" with the address percent-encoded (so "?" or "&" in it cannot add
// headers or attachments); an empty URL when the address is empty, or has no
// "@" or no "." at its second character or later (the first of each counts).
QUrl MailUrl(const QString& address);
// An http or https URL of the text, or of the text with "http://" in front when
// it names no scheme; an empty URL for any other scheme ("file:", "javascript:"),
// for a text without a host and for an empty text.
QUrl WebUrl(const QString& text);
// Hands a URL to the system (OpenUrlWithSystem of ui/Files.h); false when
// nothing was handed over.
bool OpenExternalUrl(const QUrl& url);
