#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QStringView>

// The devices' texts are Windows-1252 bytes; the widgets show Unicode.
namespace fernwick {

QString Windows1252ToQString(std::string_view bytes);

// No value when `text` holds a character that has no Windows-1252 byte.
std::optional<std::string> QStringToWindows1252(QStringView text);

}  // namespace fernwick
