// orbelun_render_samples OUTDIR: renders a sample natal chart and a sample
// bi-wheel to PNG files (natal.png, biwheel.png, natal-hover.png, natal-dpr2.png).
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "core/Settings.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

// Every body glyph (retrograde where it has a mark) and every aspect symbol,
// large, on one sheet.
bool RenderGlyphSheet(const QString& path) {
    QImage image;
    QPainterCanvas canvas(image);
    // A white sheet 900 x 420 at scale 1: three rows of ten glyphs 88 apart from y = 10 (the last
    // row ends at 186 + 60 = 246), then two rows of aspect symbols at y = 290 and y = 350.
    canvas.clear(900, 420, 1, Qt::white);
    canvas.beginScene();
    // The painting helpers draw on the active canvas, so it is set before them and cleared again
    // before the scene ends and the image is saved.
    SetActiveWheelCanvas(&canvas);
    ChartBackColor = 0xFFFFFFFFu;
    const int codes[30] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                           16, 17, 18, 19, 20, 101, 102, 103, 104, 117, 105, 209, 238, 201, 301};
    const char* names[30] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                             "", "", "", "", "", "", "", "", "", "", "éris", "", "", "Fortuna", "Algol"};
    // Glyphs 60 across with lines an eighteenth as wide (about 3.3); the last column starts at 10
    // + 9 * 88 = 802 and ends at 862, inside the 900.
    GlyphSize = 60;
    GlyphLineWidth = GlyphSize / 18;
    for (int i = 0; i < 30; ++i) {
        const QPointF p(10 + (i % 10) * 88, 10 + (i / 10) * 88);
        // Every glyph is drawn on a plate and with the retrograde flag, whatever its code.
        PaintBodyGlyph(codes[i], p, true, true, QString::fromUtf8(names[i]));
    }
    AspectSymbolSize = 36;
    AspectSymbolLineWidth = AspectSymbolSize / 10;
    for (int k = 1; k <= 20; ++k) {
        const QPointF p(10 + (k - 1) * 44, 290);
        PaintAspectSymbol(k, p);
        AspectSymbolSize = 9.5;
        AspectSymbolLineWidth = 0.95;
        PaintAspectSymbol(k, QPointF(p.x() + 10, 350));
        AspectSymbolSize = 36;
        AspectSymbolLineWidth = 3.6;
    }
    SetActiveWheelCanvas(nullptr);
    canvas.endScene();
    return image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment; otherwise Qt runs
    // offscreen, with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orbelun_render_samples OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    ResetSettingsStore();
    FillSampleState();
    AppReady = true;

    struct Job {
        const char* file;
        int slot;
        int hover;
        double w, h, scale;
        bool decans;
    } jobs[] = {
        {"natal.png", kNatalSlot, 0, 600, 700, 1, false},
        {"natal-hover.png", kNatalSlot, 1, 600, 700, 1, false},
        {"natal-decans.png", kNatalSlot, 0, 600, 700, 1, true},
        {"natal-dpr2.png", kNatalSlot, 0, 600, 700, 2, false},
        {"biwheel.png", kTransitSlot, 0, 800, 800, 1, false},
        {"biwheel-hover.png", kTransitSlot, kHoverOuter + 1, 800, 800, 1, false},
    };
    // Each job sets the chart slot, the hovered object, the decans switch and the sidereal switch
    // (on only for the transit bi-wheel) before drawing; size and scale come from the job.
    for (const Job& j : jobs) {
        CurrentChartSlot = static_cast<Byte>(j.slot);
        HoverObject = static_cast<Byte>(j.hover);
        WriteBoolSetting(keys::KreslitDekany, j.decans);
        WriteBoolSetting(keys::Sider, j.slot == kTransitSlot);
        QImage image;
        WheelPicture pic;
        pic.width = j.w;
        pic.height = j.h;
        pic.scale = j.scale;
        DrawChartWheel(image, pic);
        const QString path = out + QLatin1Char('/') + QLatin1String(j.file);
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    if (!RenderGlyphSheet(out + QStringLiteral("/glyphs.png"))) return 1;
    return 0;
}
