// Shows one dialog template, empty, for a look at its layout:
//   fernwick-template-preview IDD_CONFIG
#include <cstdio>
#include <string_view>

#include <QApplication>
#include <QStyle>

#include "desktop/qt/toolkit/TemplateDialog.h"
#include "desktop/templates/Templates.h"

// The application object must exist before any widget or style is used, so it is created before
// the lookup.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string_view wanted = argc > 1 ? argv[1] : "";
    // Pointers keep the list from copying the templates.
    for (const auto* dialogTemplate :
         {&fernwick::templates::LOCATOR_DIALOG, &fernwick::templates::ABOUT_BOX,
          &fernwick::templates::SELECT_DEVICE, &fernwick::templates::CONFIG}) {
        if (dialogTemplate->name == wanted) {
            fernwick::TemplateDialog dialog(
                *dialogTemplate, application.style()->standardIcon(QStyle::SP_ComputerIcon));
            // The exit status is the dialog's result, 1 when accepted and 0 when rejected, which
            // leaves 2 to mean that no template matched.
            return dialog.exec();
        }
    }
    std::fprintf(stderr, "usage: %s IDD_LOCATOR_DIALOG|IDD_ABOUTBOX|IDD_SELECT_DEVICE|IDD_CONFIG\n",
                 argv[0]);
    return 2;
}
