#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "support/RecordBuilders.h"

namespace fernwick::test {

inline MacAddress Mac(std::uint8_t last) {
    return {0x00, 0x1A, 0x2B, 0x00, 0x00, last};
}

// A device's search answer with its own MAC, location and description.
inline DeviceRecord Device(std::uint8_t macLast, std::string_view location = "Hall A",
                           std::string_view description = "Fernwick 198 gateway") {
    DeviceRecord record = DeviceAnswer(OP_SEARCH, Mac(macLast));
    record.set_location(location);
    record.set_description(description);
    StampChecksum(record);
    return record;
}

// The transcript block of a listed search answer.
inline std::string SearchBlock(const std::string& address, const std::string& macText,
                               const std::string& location, const std::string& description) {
    return address + " ---> " + description + "\r\n    Location: " + location +
           "\r\n    MAC: " + macText + "\r\n\r\n";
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
