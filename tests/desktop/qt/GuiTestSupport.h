#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace fernwick::test {

// Shows `window` and waits until it is the active window, so that focus and
// key events behave as for a user.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Types `keys` as the user would: each key goes to the widget that has the
// focus at that moment; '\b' is Backspace.
inline void TypeIntoFocus(const QString& keys) {
    for (const QChar key : keys) {
        QWidget* target = QApplication::focusWidget();
        if (key == u'\b') {
            QTest::keyClick(target, Qt::Key_Backspace);
        } else {
            QTest::keyClick(target, key.toLatin1());
        }
    }
}

// True when `focus` is `control` or lies inside it (an address control's number).
inline bool HoldsFocus(const QWidget* control, const QWidget* focus) {
    return control != nullptr && focus != nullptr &&
           (control == focus || control->isAncestorOf(focus));
}

// Acts on the next modal window that opens, from inside its own event loop,
// and closes it afterwards if the action left it open, so a failing test
// never hangs. Record what the action sees and assert after the call that
// opened the window has returned.
class NextModal {
  public:
    explicit NextModal(std::function<void(QWidget&)> act)
        : m_act(std::move(act)), m_before(QApplication::activeModalWidget()) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_before) {
            return;
        }
        m_timer.stop();
        const QPointer<QWidget> guard(modal);
        m_act(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }

    std::function<void(QWidget&)> m_act;
    QPointer<QWidget> m_before;
    QTimer m_timer;
};

}  // namespace fernwick::test
