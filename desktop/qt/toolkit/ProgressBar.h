#pragma once

#include <QProgressBar>

namespace fernwick {

// A smooth progress bar, 0 to 100, whose position changes are painted with
// the window's next paint. QProgressBar::setValue repaints at once, and a
// repaint inside a call paints every region of the window waiting to be
// painted, there and then.
class ProgressBar : public QProgressBar {
    Q_OBJECT

  public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void SetPosition(int position);
};

}  // namespace fernwick
