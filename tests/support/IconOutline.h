#pragma once
// How much of a tool icon's outline reads on a toolbar, as a person sees it: the share of its
// pixels at least half opaque that, drawn over the background, keep 3:1 against it.
#include "model/uColorContrast.h"

#include <QColor>
#include <QImage>

inline double OutlineKept(const QImage& icon, const QColor& background) {
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const auto tcolor = [](int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); };
    const TColor back = tcolor(background.red(), background.green(), background.blue());
    int outline = 0, kept = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            ++outline;
            const double a = qAlpha(p) / 255.0;
            const auto mix = [a](int c, int b) { return int(c * a + b * (1 - a)); };
            kept += ContrastRatio(tcolor(mix(qRed(p), background.red()), mix(qGreen(p), background.green()),
                                         mix(qBlue(p), background.blue())),
                                  back) >= 3.0;
        }
    return outline ? double(kept) / outline : 1.0;
}
