/*
 * Builds one icon from two resource images, so Qt can pick by size.
 */
#include "desktop/qt/windows/ProgramIcon.h"

namespace fernwick {

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/fernwick-locator-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/fernwick-locator-16.png"), QSize(16, 16));
    return icon;
}

}  // namespace fernwick
