// SPDX-License-Identifier: MIT
#include "shell/look/Contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace zumetra {
namespace {

// Measures how well one colour reads on another and shifts its lightness until it does. readableOn
// tests each candidate with contrastRatio, which compares two relativeLuminance values, each a
// weighted sum of channels that linear has first freed of the sRGB gamma.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background, double ratio) {
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // The search goes towards the end with more contrast: on a mid grey of 128, luminance about
    // 0.216, black gives 5.3 and white 3.95, so it darkens.
    const bool lighter =
        contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const QColor hsl = colour.toHsl();
    // Lightness in steps of one level of 255: the first that reads, so the hue shows as much as it
    // can.
    for (int level = qRound(hsl.lightnessF() * 255); level >= 0 && level <= 255;
         level += lighter ? 1 : -1) {
        const QColor candidate =
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), level / 255.0, hsl.alphaF())
                .toRgb();
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    // Reached when no step attains the ratio, as with 7 on that grey; the result then falls short
    // of it too.
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace zumetra
