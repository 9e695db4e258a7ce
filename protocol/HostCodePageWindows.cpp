#include <windows.h>

#include "protocol/TextCodePage.h"

namespace fernwick {

// The texts a technician types on this system are in its ANSI code page, and
// so, by the plant's convention, are the devices'. A multi-byte one (Chinese,
// Japanese, Korean, UTF-8) cannot hold a text byte for character.
CodePage HostCodePage() {
    return CodePage::Find(GetACP()).value_or(CodePage::Western());
}

}  // namespace fernwick
