#include "protocol/TextCodePage.h"

namespace fernwick {

// A Linux system has no ANSI code page; its locale is UTF-8 or unrelated to
// what the devices hold.
CodePage HostCodePage() {
    return CodePage::Western();
}

}  // namespace fernwick
