#pragma once

#include <QIcon>

namespace fernwick {

// The program's icon IDR_MAINFRAME: the 32 x 32 and 16 x 16 images, built
// into the program as Qt resources.
QIcon ProgramIcon();

}  // namespace fernwick
