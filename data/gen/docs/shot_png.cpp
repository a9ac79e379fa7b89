// orbelun_shotpng IN.png OUT.png: a screenshot of the manual made small: at most
// 256 colours, the ones the picture uses most (flat window colours and the
// shades of its text), every other pixel mapped to the nearest of them, saved
// as an 8-bit PNG.
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Green weighs most for the eye, blue least.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbelun_shotpng IN.png OUT.png\n");
        return 2;
    }
    const QImage in = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (in.isNull()) {
        std::fprintf(stderr, "orbelun_shotpng: error: cannot read %s\n", argv[1]);
        return 1;
    }
    QHash<QRgb, int> count;
    for (int y = 0; y < in.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < in.width(); ++x) ++count[line[x] | 0xFF000000u];
    }
    std::vector<std::pair<int, QRgb>> byUse;
    byUse.reserve(count.size());
    for (auto it = count.cbegin(); it != count.cend(); ++it) byUse.push_back({it.value(), it.key()});
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    // The most used colours, skipping near twins of one already taken while
    // there are others to choose from.
    QList<QRgb> palette;
    for (int pass = 0; pass < 2 && palette.size() < 256; ++pass)
        for (const auto& [n, c] : byUse) {
            if (palette.size() == 256) break;
            if (palette.contains(c)) continue;
            bool twin = false;
            if (pass == 0)
                for (QRgb p : palette)
                    if (Distance(p, c) < 60) {
                        twin = true;
                        break;
                    }
            if (!twin) palette << c;
        }
    QImage out(in.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < in.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < in.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto hit = nearest.constFind(c);
            if (hit == nearest.constEnd()) {
                int best = 0;
                for (int i = 1; i < palette.size(); ++i)
                    if (Distance(palette[i], c) < Distance(palette[best], c)) best = i;
                hit = nearest.insert(c, static_cast<uchar>(best));
            }
            to[x] = hit.value();
        }
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "png");
    writer.setQuality(0);  // the smallest file
    if (!writer.write(out)) {
        std::fprintf(stderr, "orbelun_shotpng: error: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
