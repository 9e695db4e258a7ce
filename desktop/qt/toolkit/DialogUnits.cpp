#include "desktop/qt/toolkit/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace fernwick {
namespace {

// units * base / divisor, rounded to the nearest pixel (units are never negative).
int Scale(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

}  // namespace

QFont DialogFont() {
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width over the 52 letters, rounded to whole pixels.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_charWidth = (letters / 26 + 1) / 2;
    m_charHeight = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return {left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top};
}

int DialogUnits::ToPixelsX(int units) const {
    return Scale(units, m_charWidth, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return Scale(units, m_charHeight, 8);
}

}  // namespace fernwick
