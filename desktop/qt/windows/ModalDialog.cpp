/*
 * Runs a template dialog modally, with its initialisation ahead of the first showing.
 */
#include "desktop/qt/windows/ModalDialog.h"

#include "desktop/templates/ResourceIds.h"

namespace fernwick {

int ModalDialog::DoModal() {
    return exec() == QDialog::Accepted ? ID_OK : ID_CANCEL;
}

void ModalDialog::setVisible(bool visible) {
    if (visible && !m_initialised) {
        // Set before the call, so a nested show cannot initialise twice.
        m_initialised = true;
        OnInitDialog();
    }
    TemplateDialog::setVisible(visible);
}

}  // namespace fernwick
