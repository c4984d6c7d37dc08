// SPDX-License-Identifier: MIT
// A printer used as a plain text device: lines go down the printable area from its top left, a
// line too wide breaks after the last character that fits, a tab jumps to the next multiple of
// eight average character widths, and a new page starts when the next line would come within
// two line heights of the bottom. A line is as high as its tallest text plus a tenth of that, or
// exactly as high as the font when it is empty. Nothing else (no header, no page number) is drawn.
#pragma once

#include "core/Result.h"

#include <QString>
#include <QtContainerFwd>

class QColor;
class QFont;
class QPrinter;

namespace zumetra {

// Prints every line followed by a line end as one job; no lines give a job with one empty page.
// A face without outlines prints in the outline face the font system puts in its place. Fails
// with the error report's message if the job cannot start or a page cannot be added.
Result<void, QString> printLines(QPrinter& printer, const QFont& font, const QColor& color,
                                 const QStringList& lines);

} // namespace zumetra
