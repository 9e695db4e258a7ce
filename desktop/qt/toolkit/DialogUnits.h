#pragma once

#include <QFont>
#include <QRect>

namespace fernwick {

// The font of every dialog: the platform's sans-serif font at 8 points, in
// place of the Windows build's "MS Sans Serif" 8.
QFont DialogFont();

// Dialog units of one font, converted as the Windows dialog manager does: a
// horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its character height.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    // Each edge is converted on its own, so that controls that meet in dialog
    // units meet in pixels too.
    QRect ToPixels(int x, int y, int width, int height) const;

  private:
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;

    int m_charWidth;
    int m_charHeight;
};

}  // namespace fernwick
