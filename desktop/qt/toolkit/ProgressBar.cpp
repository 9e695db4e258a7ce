#include "desktop/qt/toolkit/ProgressBar.h"

namespace fernwick {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::SetPosition(int position) {
    if (position == value()) {
        return;
    }
    // With updates off, setValue asks for no repaint; turning them on again
    // asks for an ordinary one.
    setUpdatesEnabled(false);
    setValue(position);
    setUpdatesEnabled(true);
}

}  // namespace fernwick
