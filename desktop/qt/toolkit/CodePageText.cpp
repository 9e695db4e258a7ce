/*
 * Converts between code page bytes and Qt strings by way of UTF-16, asking TextCodePage() anew on
 * each call.
 */
#include "desktop/qt/toolkit/CodePageText.h"

#include "protocol/TextCodePage.h"

namespace fernwick {

QString CodePageToQString(std::string_view bytes) {
    return QString::fromStdU16String(TextCodePage().ToUtf16(bytes));
}

namespace {

// Copies nothing: the view is valid only while the characters of `text` live.
std::u16string_view Utf16Of(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

std::optional<std::string> QStringToCodePage(QStringView text) {
    return TextCodePage().FromUtf16(Utf16Of(text));
}

bool QStringToCodePage(QStringView text, std::string& bytes) {
    return TextCodePage().FromUtf16Into(Utf16Of(text), bytes);
}

}  // namespace fernwick
