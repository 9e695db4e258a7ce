#pragma once

#include <map>

#include <QDialog>
#include <QIcon>

#include "desktop/templates/DialogTemplate.h"

namespace fernwick {

// A dialog built from a template: caption, fixed size and controls, laid out
// in dialog units of the dialog font. The controls are created in template
// order, which makes it the tab order; only tab stops take the focus by Tab.
// Each control's object name is its identifier ("IDC_OUTPUT"; a label
// "IDC_LOCATION_LABEL" after its field, another static "IDC_STATIC_<index>"),
// and its accessible name its caption (a push button's, whatever it reads at
// the time) or, for a field, its label's text; an icon has none of its own.
// Enter clicks the focused push button, otherwise the default button; ID_OK
// accepts the dialog and ID_CANCEL rejects it. Groups take nothing here: the
// arrow keys on a push button move the focus as Tab does.
//
// Control kinds: push button QPushButton, check box QCheckBox, static text
// and icon QLabel, edit FieldEdit (multi-line: TranscriptEdit), IPv4 address
// IpAddressEdit, combo box SortedComboBox, progress bar ProgressBar (0 to 100).
class TemplateDialog : public QDialog {
    Q_OBJECT

  public:
    // `icon` is what the template's icon controls show.
    explicit TemplateDialog(const templates::DialogTemplate& dialogTemplate,
                            const QIcon& icon = QIcon(), QWidget* parent = nullptr);

    // The control with `id`; nullptr for IDC_STATIC and ids not in the template.
    QWidget* Control(int id) const;

    template <class Widget>
    Widget* ControlAs(int id) const {
        return qobject_cast<Widget*>(Control(id));
    }

  private:
    std::map<int, QWidget*> m_controls;
};

}  // namespace fernwick
