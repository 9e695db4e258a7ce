#include "desktop/qt/toolkit/TranscriptScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace fernwick {

void TranscriptScrollBar::sliderChange(SliderChange change) {
    if (change == SliderOrientationChange || CurrentLook() != m_painted) {
        QScrollBar::sliderChange(change);
    }
}

void TranscriptScrollBar::paintEvent(QPaintEvent* event) {
    m_painted = CurrentLook();
    QScrollBar::paintEvent(event);
}

TranscriptScrollBar::Look TranscriptScrollBar::CurrentLook() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

}  // namespace fernwick
