#include "desktop/qt/toolkit/Windows1252Text.h"

#include "protocol/Windows1252.h"

namespace fernwick {

QString Windows1252ToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        // Every Windows-1252 character lies in the Basic Multilingual Plane.
        text += QChar(static_cast<char16_t>(FromWindows1252(static_cast<std::uint8_t>(byte))));
    }
    return text;
}

std::optional<std::string> QStringToWindows1252(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // A surrogate half is no character of its own and has no byte.
        const auto byte = ToWindows1252(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace fernwick
