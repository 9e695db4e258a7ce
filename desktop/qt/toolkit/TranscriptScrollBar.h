#pragma once

#include <QRect>
#include <QScrollBar>

namespace fernwick {

// The transcript's scroll bar. Every line added changes its range, and a
// plain QScrollBar repaints whole for each change; this one repaints only
// when what it draws changes: where its handle is and how long, and whether
// it stands at either end of its range. Once the transcript is some pages
// long the handle keeps its least length at the top, and more lines repaint
// nothing.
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
