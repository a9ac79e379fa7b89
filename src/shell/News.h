// News: the news check of start-up and the host probe.
//
// The probe and the downloads never block: each runs on the event loop with
// one overall time-out (name lookup included), and every download is capped
// in size. The probe host ("NewsProbeHost", "host" or "host:port", port 80 by
// default) and the news site ("NewsSiteAddress", https, or http to this
// machine) are settings without user interface, empty by default: then the
// check is skipped at once. Every request sends the program's User-Agent.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

class QObject;
class QUrl;

// One overall time-out of the probe and of each download, in milliseconds.
constexpr int kNetworkTimeoutMs = 2000;
// The largest body a download keeps; a longer one fails.
constexpr qint64 kDownloadCap = 1 << 20;

// Tries a TCP connection to host:port and closes it at once: `done(true)` when
// it connected, `done(false)` on any error (name lookup, refusal) or after the
// time-out. Returns at once. When `context` goes away first, `done` is never called.
void IsHostReachable(const QString& host, quint16 port, QObject* context, std::function<void(bool)> done,
                     int timeoutMs = kNetworkTimeoutMs);

// "host" or "host:port" (also "[v6]:port"); false when there is no host or the port is no number 1..65535.
bool ParseHostAndPort(const std::string& text, quint16 defaultPort, QString& host, quint16& port);

// An address the program downloads from: https, or http to this machine,
// without a user name; under LoopbackOnly (ServiceUrl.h) only 127.0.0.1. A
// redirect of a download and the probe host of the news check pass the same rule.
bool IsAllowedDownloadAddress(const QUrl& url);

// Fetches one address (GET): `done(true, body)` for a status 200..299 with a
// body within the cap, else `done(false, {})` (no answer, another status, the
// time-out, an oversized body). Returns at once.
void FetchCapped(const QUrl& url, QObject* context, std::function<void(bool ok, const QByteArray& body)> done,
                 int timeoutMs = kNetworkTimeoutMs, qint64 cap = kDownloadCap);

// The base name of the news files: "ob4newMacEN" in English, else "ob4newMac".
std::string NewsBaseName();

// The news check without the probe: the news number file, "VerzeNew", the news
// document, the news button and the news window. Returns at once; `finished`
// runs when the check has ended, whichever way.
void CheckForNews(QObject* context, std::function<void()> finished = {});
// The news check of start-up: the probe of "NewsProbeHost", then CheckForNews.
// Skipped at once (finished runs before it returns) when a setting is empty or
// names a probe host that IsAllowedDownloadAddress refuses.
void StartNewsCheck(QObject* context, std::function<void()> finished = {});

// Shows the news document without waiting: the news window when it exists,
// else the document handed to the system.
void ShowNewsDocument();
