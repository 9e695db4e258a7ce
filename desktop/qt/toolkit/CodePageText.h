#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QStringView>

// The devices' texts are bytes of the code page; the widgets show Unicode.
namespace fernwick {

QString CodePageToQString(std::string_view bytes);

// No value when `text` holds a character that has no byte in the code page.
std::optional<std::string> QStringToCodePage(QStringView text);
// The same straight into `bytes`, for a password (CodePage::FromUtf16Into):
// false, and `bytes` wiped empty, for such a character.
bool QStringToCodePage(QStringView text, std::string& bytes);

}  // namespace fernwick
