#include "desktop/qt/toolkit/TranscriptScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace fernwick {

void TranscriptScrollBar::sliderChange(SliderChange change) {
    const Look now = CurrentLook();
    if (change == SliderOrientationChange || now.atMinimum != m_painted.atMinimum ||
        now.atMaximum != m_painted.atMaximum) {
        QScrollBar::sliderChange(change);  // the whole bar, its arrows too
    } else if (now.handle != m_painted.handle) {
        // Where the handle was painted and where it goes: a few rows, where
        // the whole bar would repaint the window's background behind it too.
        update(now.handle.united(m_painted.handle));
    }
}

void TranscriptScrollBar::paintEvent(QPaintEvent* event) {
    m_painted = CurrentLook();
    QScrollBar::paintEvent(event);
}

TranscriptScrollBar::Look TranscriptScrollBar::CurrentLook() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

}  // namespace fernwick
