/*
 * Bridges QString and the protocol's converters through UTF-16, the form QString itself stores.
 */
#include "desktop/qt/toolkit/Windows1252Text.h"

#include "protocol/Windows1252.h"

namespace fernwick {

QString Windows1252ToQString(std::string_view bytes) {
    return QString::fromStdU16String(Windows1252ToUtf16(bytes));
}

std::optional<std::string> QStringToWindows1252(QStringView text) {
    // The view borrows the text's storage, copying nothing.
    return Utf16ToWindows1252(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

}  // namespace fernwick
