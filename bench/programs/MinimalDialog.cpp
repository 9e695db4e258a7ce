// The least a Qt program can do to open a dialog and then put a search on
// the wire: one QDialog, and once it shows, one datagram of a record's 304
// bytes to 255.255.255.255:9999; then it quits. The references for
// fernwick-locator, which broadcasts its search as its window opens.
//
//   fernwick-minimal-dialog [--button | --controls]
//
// --button puts one push button with a caption into the dialog: the least
// that shows a text, which needs the font database.
// --controls is the fair reference: the kinds of controls the locator shows
// (three captioned push buttons, a progress bar, a text edit holding a line
// of text), laid out in a dialog of the locator's size; after its datagram
// it goes on as the locator's search does, moving the progress bar every
// 100 ms for 50 ticks and painting, and runs until it is ended.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

bool SendOneDatagram() {
    const std::array<unsigned char, 304> record{};
    const int enable = 1;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(9999);
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) {
        return false;
    }
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable);
    const bool sent = ::sendto(s, record.data(), record.size(), 0,
                               reinterpret_cast<const sockaddr*>(&destination),
                               sizeof destination) == static_cast<ssize_t>(record.size());
    ::close(s);
    return sent;
}

class Dialog : public QDialog {
  public:
    explicit Dialog(bool runsOn) : m_runsOn(runsOn) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!SendOneDatagram()) {
            std::perror("sendto");
        }
        if (!m_runsOn) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

  private:
    bool m_runsOn;
};

// The locator's controls, at the places of its template in pixels.
void AddControls(QDialog& dialog, QTimer& tick) {
    dialog.setFixedSize(445, 403);
    const char* captions[] = {"Search", "Configure", "Exit"};
    const int lefts[] = {12, 98, 355};
    for (int i = 0; i < 3; ++i) {
        (new QPushButton(QString::fromLatin1(captions[i]), &dialog))
            ->setGeometry(lefts[i], 16, 70, 25);
    }
    auto* progress = new QProgressBar(&dialog);
    progress->setGeometry(12, 80, 420, 22);
    progress->setRange(0, 100);
    progress->setTextVisible(false);
    auto* text = new QPlainTextEdit(&dialog);
    text->setGeometry(12, 119, 420, 273);
    text->setPlainText(QStringLiteral("Searching for remote devices, please wait.\n\n"));
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, [progress, &tick] {
        progress->setValue(progress->value() + 2);
        if (progress->value() == 100) {
            tick.stop();
        }
    });
    tick.start();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool controls = QApplication::arguments().contains(QStringLiteral("--controls"));
    Dialog dialog(controls);
    QTimer tick;
    if (QApplication::arguments().contains(QStringLiteral("--button"))) {
        new QPushButton(QStringLiteral("Search"), &dialog);
    }
    if (controls) {
        AddControls(dialog, tick);
    }
    dialog.show();
    return QApplication::exec();
}
