// SPDX-License-Identifier: MIT
// Contrast as the Web Content Accessibility Guidelines (WCAG 2) measure it: what a colour taken
// from a palette must reach to be read on its background, in a light palette and a dark one.
#pragma once

class QColor;

namespace zumetra {

// Text must reach this against its background, a picture's outline the lower one.
inline constexpr double textContrast = 4.5;
inline constexpr double outlineContrast = 3;

// From 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
// From 1 (the same luminance) to 21 (black and white), whichever colour is the lighter.
double contrastRatio(const QColor& first, const QColor& second);
// `colour` itself if it reaches `ratio` on `background`; otherwise the same hue made lighter on
// a dark background or darker on a light one until it does.
QColor readableOn(const QColor& colour, const QColor& background, double ratio);

} // namespace zumetra
