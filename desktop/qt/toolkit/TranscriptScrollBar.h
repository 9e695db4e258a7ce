#pragma once

#include <QRect>
#include <QScrollBar>

namespace fernwick {

// The transcript's scroll bar. Every line added changes its range, and a
// plain QScrollBar repaints whole for each change, with the parents' background
// behind it; this one repaints what its draws differently: the rows of its
// handle, old and new, when the handle moves or changes length, and the whole
// bar only when it comes to stand at, or leaves, either end of its range.
// Once the transcript is some pages long the handle keeps its least length
// at the top, and more lines repaint nothing.
class TranscriptScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    using QScrollBar::QScrollBar;

  protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };

    Look CurrentLook() const;

    Look m_painted;
};

}  // namespace fernwick
