/*
 * Installs itself as the http and https URL handler, records each URL handed to open, and removes
 * both handlers when destroyed.
 */
#include "support/url_recorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder() {
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

void UrlRecorder::open(const QUrl& url) { opened.push_back(url); }
