// The tiles of the maps, shared by every map view of the program: decoded
// tiles in memory, the answers on disk (a capped QNetworkDiskCache in the
// user's cache folder), and the requests, at most six at a time, each with a
// time-out and a size cap. A request that no view wants any more is aborted.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class ServiceGet;

struct TileKey {
    QString source;  // the address template
    int z = 0, x = 0, y = 0;
    bool operator==(const TileKey& o) const { return z == o.z && x == o.x && y == o.y && source == o.source; }
};
size_t qHash(const TileKey& k, size_t seed = 0);

class TileStore : public QObject {
    Q_OBJECT
public:
    static TileStore& instance();

    static constexpr int kMaxRequests = 6;
    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr qint64 kDefaultMaxBytes = 1 << 20;
    static constexpr qint64 kDiskCacheBytes = 64ll << 20;

    // The decoded tile when it is in memory; a null image otherwise.
    QImage tile(const TileKey& key) const;
    // True when the last request of the tile failed (no answer, an error, not an image).
    bool failed(const TileKey& key) const;

    // The tiles a client (a map view) shows now, the most wanted first. Tiles
    // neither in memory nor failed are asked for; a running request that no
    // client wants any more is aborted. An empty source asks for nothing.
    void setWanted(const QObject* client, const QList<TileKey>& keys);
    // The client is gone: its tiles are no longer wanted.
    void forget(const QObject* client);

    // One overall time-out per request (from its start, name lookup included).
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }
    // Folder of the disk cache; by default "tiles" in the user's cache folder
    // (QStandardPaths::CacheLocation). Takes effect for the next request.
    void setCacheDirectory(const QString& dir);
    QString cacheDirectory() const;
    // Puts a decoded tile into memory as if it had arrived (tiles the program
    // makes itself, such as the benchmark's).
    void put(const TileKey& key, const QImage& image);
    // Forgets the tiles in memory and the failures (the disk cache stays).
    void clearMemory();

    // Counters: requests started and aborted since the start, running now, waiting now.
    int requestsStarted() const { return started_; }
    int requestsAborted() const { return aborted_; }
    int running() const { return int(running_.size()); }
    int waiting() const;

signals:
    // A tile arrived or failed.
    void tileReady(const TileKey& key);

private:
    explicit TileStore(QObject* parent = nullptr);
    void ensureNetwork();
    void pump();
    bool isWanted(const TileKey& key) const;
    void start(const TileKey& key);
    void finish(ServiceGet* get, const TileKey& key);
    void fail(const TileKey& key);

    QNetworkAccessManager* nam_ = nullptr;
    QString cacheDir_;
    bool cacheDirSet_ = false;
    QCache<TileKey, QImage> memory_;
    QHash<TileKey, qint64> failedAt_;
    QHash<const QObject*, QList<TileKey>> wanted_;
    QHash<TileKey, ServiceGet*> running_;
    int timeoutMs_ = kDefaultTimeoutMs;
    qint64 maxBytes_ = kDefaultMaxBytes;
    int started_ = 0, aborted_ = 0;
};
