// The least a Qt program can do to open a dialog and then put a search on
// the wire: one QDialog, and once it shows, one datagram of a record's 304
// bytes to 255.255.255.255:9999; then it quits. The reference for
// fernwick-locator, which broadcasts its search as its window opens.
//
//   fernwick-minimal-dialog [--button]
//
// --button puts one push button with a caption into the dialog: the least
// that shows a text, which needs the font database.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include <QApplication>
#include <QDialog>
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
  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!SendOneDatagram()) {
            std::perror("sendto");
        }
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Dialog dialog;
    if (QApplication::arguments().contains(QStringLiteral("--button"))) {
        new QPushButton(QStringLiteral("Search"), &dialog);
    }
    dialog.show();
    return QApplication::exec();
}
