// Prints, for random charts with the shipped objects and aspects, the share of
// the report's text look-ups that find a text, by kind and per set.
// Usage: orbelun_text_coverage [SEED_DIR [CHARTS]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "coverage.h"

#ifndef ORBELUN_SEED_DIR
#define ORBELUN_SEED_DIR "seed"
#endif

int main(int argc, char** argv) {
    // The files open by absolute path: a folder given relative to the working one is made so.
    std::error_code ec;
    const std::filesystem::path given = argc > 1 ? argv[1] : ORBELUN_SEED_DIR;
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    const std::string seedDir = (ec ? given : absolute).string();
    const int charts = argc > 2 ? std::atoi(argv[2]) : 100;
    if (charts <= 0) {
        std::fprintf(stderr, "usage: orbelun_text_coverage [SEED_DIR [CHARTS]]\n");
        return 2;
    }
    std::string error;
    const auto figures = textcoverage::Measure(seedDir, {"AstroCZ", "AstroSK", "AstroEN"}, charts, 1, &error);
    if (figures.empty()) {
        std::fprintf(stderr, "orbelun_text_coverage: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d random charts; look-ups that find a text (all objects / the written combinations)\n", charts);
    for (const auto& [set, fig] : figures) {
        std::printf("\n%s: natal %.1f %%, partner %.1f %%, transit %.1f %%\n", set.c_str(), fig.natal.percent(),
                    fig.partner.percent(), fig.transit.percent());
        for (const auto& [kind, share] : fig.all) {
            const auto l = fig.listed.find(kind);
            std::printf("  %-15s %6ld look-ups %5.1f %%", kind.c_str(), share.lookups, share.percent());
            if (l != fig.listed.end())
                std::printf("   written combinations %6ld %5.1f %%", l->second.lookups, l->second.percent());
            std::printf("\n");
        }
    }
    return 0;
}
