// SPDX-License-Identifier: MIT
#include "shell/look/ClassicFont.h"

#include "shell/ProductSettings.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace zumetra {

// The windows keep the fixed pixel layout drawn for an 11-pixel sans face. Debian's fonts-wine
// ships an outline Tahoma outside fontconfig's path: crisp at every scale, embeddable in a PDF,
// and every caption fits at 11 pixels. Only the regular file is loaded: the outlines of its
// tahomabd.ttf are as thin as the regular ones (only its small bitmaps are bold), whereas Qt
// thickens the regular outlines for bold text at every size. Windows has its own Tahoma.
QFont classicFont() {
    // Loaded once: each call would add the file to the font database again.
    static const QString family = [] {
        // Read once and handed over whole: given the name, Qt read the file to register it and
        // again to draw with it.
        QFile file(QString::fromUtf8(product::classicFontFile));
        if (file.open(QIODevice::ReadOnly)) {
            const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QStringLiteral("Tahoma");
    }();
    QFont font(family);
    font.setPixelSize(11);
    // Full hinting, which a desktop may ask for, rounds every advance up and widens the long
    // captions by up to 7 pixels; light hinting keeps the face's own widths at every scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace zumetra
