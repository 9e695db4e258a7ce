#include "desktop/qt/toolkit/CodePageText.h"

#include "protocol/TextCodePage.h"

namespace fernwick {

QString CodePageToQString(std::string_view bytes) {
    return QString::fromStdU16String(TextCodePage().ToUtf16(bytes));
}

std::optional<std::string> QStringToCodePage(QStringView text) {
    return TextCodePage().FromUtf16(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

}  // namespace fernwick
