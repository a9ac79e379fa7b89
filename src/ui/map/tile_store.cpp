// Requests, memory and disk cache of the map tiles.
#include "ui/map/TileStore.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include "ui/map/Projection.h"
#include "ui/map/ServiceGet.h"
#include "ui/map/ServiceUrl.h"

namespace {
// A failed tile is asked for again after this long.
constexpr qint64 kRetryAfterMs = 60 * 1000;
// Memory of the decoded tiles, in kilobytes (a tile is 256 kB).
constexpr int kMemoryKb = 96 * 1024;
}  // namespace

size_t qHash(const TileKey& k, size_t seed) {
    // All four fields enter the hash that QCache, QSet and QHash need for TileKey.
    return qHashMulti(seed, k.source, k.z, k.x, k.y);
}

TileStore& TileStore::instance() {
    // Created on first use and held only through a static pointer, so no destructor runs at exit.
    static TileStore* store = new TileStore();
    return *store;
}

// Costs are kilobytes; put charges kTileSize²×4/1024 per tile, and QCache evicts the least
// recently used tiles beyond kMemoryKb.
TileStore::TileStore(QObject* parent) : QObject(parent) { memory_.setMaxCost(kMemoryKb); }

QImage TileStore::tile(const TileKey& key) const {
    const QImage* img = memory_.object(key);
    return img ? *img : QImage();
}

bool TileStore::failed(const TileKey& key) const {
    auto it = failedAt_.constFind(key);
    // A failure blocks its key for kRetryAfterMs; after that it counts as not failed, though the
    // entry stays until put or clearMemory.
    return it != failedAt_.cend() && QDateTime::currentMSecsSinceEpoch() - it.value() < kRetryAfterMs;
}

int TileStore::waiting() const {
    QSet<TileKey> keys;
    // A key wanted by several clients is counted once.
    for (const auto& list : wanted_)
        for (const TileKey& k : list)
            if (!running_.contains(k) && !memory_.contains(k) && !failed(k)) keys.insert(k);
    return int(keys.size());
}

void TileStore::setCacheDirectory(const QString& dir) {
    cacheDir_ = dir;
    cacheDirSet_ = true;
    // If the network manager already exists the new disk cache goes in now; otherwise
    // ensureNetwork reads the directory when the first request starts.
    if (nam_) {
        auto* cache = new QNetworkDiskCache(nam_);
        cache->setCacheDirectory(dir);
        cache->setMaximumCacheSize(kDiskCacheBytes);
        nam_->setCache(cache);
    }
}

QString TileStore::cacheDirectory() const {
    // A directory set explicitly wins even when empty, and an empty one leaves the manager without
    // a disk cache.
    if (cacheDirSet_) return cacheDir_;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("tiles"));
}

void TileStore::clearMemory() {
    memory_.clear();
    // Failure times go too, so failed tiles are retried at once.
    failedAt_.clear();
}

void TileStore::put(const TileKey& key, const QImage& image) {
    // Stored premultiplied, the format QPainter draws fastest, so the conversion happens once per
    // tile, not per paint.
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    failedAt_.remove(key);
    memory_.insert(key, new QImage(std::move(img)), mapgeo::kTileSize * mapgeo::kTileSize * 4 / 1024);
    emit tileReady(key);
}

void TileStore::ensureNetwork() {
    if (nam_) return;
    nam_ = new QNetworkAccessManager(this);
    const QString dir = cacheDirectory();
    if (!dir.isEmpty()) {
        auto* cache = new QNetworkDiskCache(nam_);
        cache->setCacheDirectory(dir);
        cache->setMaximumCacheSize(kDiskCacheBytes);
        nam_->setCache(cache);
    }
}

void TileStore::setWanted(const QObject* client, const QList<TileKey>& keys) {
    QList<TileKey> kept;
    kept.reserve(keys.size());
    for (const TileKey& k : keys)
        if (!k.source.isEmpty()) kept.append(k);
    if (kept.isEmpty())
        wanted_.remove(client);
    else
        wanted_[client] = kept;
    // Abort what nobody wants any more.
    const QList<TileKey> runningKeys = running_.keys();
    for (const TileKey& k : runningKeys) {
        // A request is aborted only when no client's list still holds its key, so views sharing a
        // tile keep it loading.
        if (isWanted(k)) continue;
        ServiceGet* r = running_.take(k);
        ++aborted_;
        r->abort();
        r->deleteLater();
    }
    pump();
}

void TileStore::forget(const QObject* client) { setWanted(client, {}); }

bool TileStore::isWanted(const TileKey& key) const {
    for (const auto& list : wanted_)
        if (list.contains(key)) return true;
    return false;
}

void TileStore::pump() {
    if (running_.size() >= kMaxRequests) return;
    // The clients' lists in turn, each from its most wanted tile.
    QList<const QObject*> clients = wanted_.keys();
    QList<int> pos(clients.size(), 0);
    bool more = true;
    while (running_.size() < kMaxRequests && more) {
        more = false;
        for (int c = 0; c < clients.size() && running_.size() < kMaxRequests; ++c) {
            const QList<TileKey>& list = wanted_[clients[c]];
            while (pos[c] < list.size()) {
                const TileKey& k = list[pos[c]++];
                if (running_.contains(k) || memory_.contains(k) || failed(k)) continue;
                start(k);
                more = true;
                break;
            }
            if (pos[c] < list.size()) more = true;
        }
    }
}

void TileStore::start(const TileKey& key) {
    const QUrl url(ExpandTileTemplate(key.source, key.z, key.x, key.y));
    // Checked again because any client can pass any key; a refused key is marked failed and
    // announced at once, with no request made.
    if (!IsAcceptedTileTemplate(key.source) || !IsAcceptedServiceUrl(url)) {
        failedAt_[key] = QDateTime::currentMSecsSinceEpoch();
        emit tileReady(key);
        return;
    }
    ensureNetwork();
    // For the header below, a default locale named cs_CZ sends "cs".
    QNetworkRequest req(url);
    // The program's language (the default locale follows it), not the system's.
    req.setRawHeader("Accept-Language", QLocale().name().section(u'_', 0, 0).toLatin1());
    // PreferCache lets the disk cache answer even when its copy is stale.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // A redirect goes only where a tile's own address could have gone.
    auto* get = new ServiceGet(nam_, req, {IsAcceptedServiceUrl, maxBytes_, timeoutMs_}, this);
    ++started_;
    running_.insert(key, get);
    connect(get, &ServiceGet::finished, this, [this, get, key] { finish(get, key); });
}

void TileStore::fail(const TileKey& key) {
    failedAt_[key] = QDateTime::currentMSecsSinceEpoch();
    emit tileReady(key);
}

void TileStore::finish(ServiceGet* get, const TileKey& key) {
    get->deleteLater();
    // The entry is removed only while it still points at this request.
    if (running_.value(key) == get) running_.remove(key);
    const GetOutcome& o = get->outcome();
    // A missing status (0) is let through; any other status than 200 fails the tile.
    if (o.failure != GetFailure::None || (o.status != 0 && o.status != 200)) {
        fail(key);
        pump();
        return;
    }
    QImage img;
    if (!img.loadFromData(o.body) || img.isNull()) {
        fail(key);
        pump();
        return;
    }
    // A tile of another size is scaled to kTileSize square, aspect ignored, so paintEvent can
    // place it on the grid.
    if (img.width() != mapgeo::kTileSize || img.height() != mapgeo::kTileSize)
        img = img.scaled(mapgeo::kTileSize, mapgeo::kTileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    put(key, img);
    // Every path ends in pump, so the slot this request held is filled again.
    pump();
}
