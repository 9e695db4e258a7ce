#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "desktop/qt/windows/LocatorDlg.h"
#include "support/RecordBuilders.h"

namespace fernwick::test {

// Lets the window's own timer run until its exchange completes. The bound only
// keeps a broken run from hanging: an exchange takes 5 s.
inline bool Completes(const CLocatorDlg& window) {
    constexpr int EXCHANGE_BOUND_MS = 20000;
    return QTest::qWaitFor([&] { return !window.Ticking(); }, EXCHANGE_BOUND_MS);
}

// A transcript (CR LF line ends) as its control shows it.
inline QString AsShown(std::string_view transcript) {
    return QString::fromLatin1(transcript.data(), static_cast<qsizetype>(transcript.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Answers every message box that opens while it lives with OK, keeping the
// texts in the order they came; a test expecting one message sees a second.
class MessageBoxes {
  public:
    MessageBoxes() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start();
    }

    std::vector<QString> texts;

  private:
    QTimer m_timer;
};

}  // namespace fernwick::test
