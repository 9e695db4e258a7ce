/*
 * Turns a dialog template into a live dialog. The constructor sets the window's flags, font and
 * fixed size, then takes each control through creation, naming, placing and focus policy, and
 * records it by id. A second pass ties labels to their fields, and last the OK and Cancel buttons
 * are connected, both by looking controls up in that id map. The helpers above the constructor
 * hold no state: each reads the template's kind and style bits, so the template alone decides what
 * is built.
 */
#include "desktop/qt/toolkit/TemplateDialog.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "desktop/qt/toolkit/DialogUnits.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/IpAddressEdit.h"
#include "desktop/qt/toolkit/ProgressBar.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/qt/toolkit/TranscriptEdit.h"
#include "desktop/templates/ResourceIds.h"

namespace fernwick {
namespace {

using templates::ControlKind;
using templates::ControlTemplate;
using templates::DialogTemplate;

bool Has(const ControlTemplate& control, templates::Styles style) {
    return (control.styles & style) != 0;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption as it reads without its mnemonic marks: "&&" stands for '&'.
QString WithoutMnemonic(const QString& caption) {
    QString plain;
    // Each '&' is skipped and the character after it kept unexamined: "&Save && Exit" becomes
    // "Save & Exit". The second bounds check covers a caption that ends in a single '&', which is
    // dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            ++i;
        }
        if (i < caption.size()) {
            plain += caption[i];
        }
    }
    return plain;
}

// With NO_PREFIX an '&' is ordinary text, so the caption is kept as it stands.
QString AccessibleText(const ControlTemplate& control) {
    const QString text = Text(control.text);
    return Has(control, templates::NO_PREFIX) ? text : WithoutMnemonic(text);
}

// Controls with IDC_STATIC have no id to tell them apart, so such a control is named after the
// field it labels, or else by its index in the template: the control at index 3 becomes
// "IDC_STATIC_3".
QString ObjectName(const DialogTemplate& dialogTemplate, std::size_t index) {
    const ControlTemplate& control = dialogTemplate.controls[index];
    if (control.id != IDC_STATIC) {
        return Text(control.name);
    }
    for (const ControlTemplate& field : dialogTemplate.controls) {
        // A `labels` of 0 means that the control labels nothing, so it must not be matched against
        // any field's id.
        if (control.labels != 0 && field.id == control.labels) {
            return Text(field.name) + QStringLiteral("_LABEL");
        }
    }
    return QStringLiteral("IDC_STATIC_%1").arg(index);
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget& dialog) {
    // Only the frame is taken from the template for a multi-line edit; the remaining edit styles
    // are applied to single-line fields alone.
    if (Has(control, templates::MULTI_LINE)) {
        auto* edit = new TranscriptEdit(&dialog);
        if (!Has(control, templates::BORDER)) {
            edit->setFrameShape(QFrame::NoFrame);
        }
        return edit;
    }
    auto* edit = new FieldEdit(&dialog);
    edit->setFrame(Has(control, templates::BORDER));
    edit->SetStopsAtVisibleWidth(!Has(control, templates::AUTO_HORIZONTAL_SCROLL));
    edit->SetDigitsOnly(Has(control, templates::DIGITS_ONLY));
    edit->SetUpperCase(Has(control, templates::UPPER_CASE));
    if (Has(control, templates::PASSWORD)) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

QLabel* CreateStaticText(const ControlTemplate& control, QWidget& dialog) {
    auto* label = new QLabel(Text(control.text), &dialog);
    label->setTextFormat(Qt::PlainText);  // "<Search>" is no markup
    // Vertical centring marks a one-line text, which must not wrap; any other text starts at the
    // top and wraps within its box.
    const bool singleLine = Has(control, templates::CENTRE_VERTICALLY);
    label->setAlignment(
        (Has(control, templates::CENTRE_HORIZONTALLY) ? Qt::AlignHCenter : Qt::AlignLeft) |
        (singleLine ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(!singleLine);
    return label;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget& dialog, const QIcon& icon) {
    switch (control.kind) {
        case ControlKind::PUSH_BUTTON: {
            auto* button = new QPushButton(Text(control.text), &dialog);
            // A focused push button takes Enter; the default one takes it otherwise.
            button->setAutoDefault(true);
            button->setDefault(Has(control, templates::DEFAULT_BUTTON));
            return button;
        }
        case ControlKind::CHECK_BOX:
            return new QCheckBox(Text(control.text), &dialog);
        case ControlKind::STATIC_TEXT:
            return CreateStaticText(control, dialog);
        case ControlKind::STATIC_ICON: {
            auto* label = new QLabel(&dialog);
            // Place sizes the label with the same style metric, so the pixmap and its label agree.
            const int size = dialog.style()->pixelMetric(QStyle::PM_LargeIconSize);
            label->setPixmap(icon.pixmap(size, size));
            return label;
        }
        case ControlKind::EDIT:
            return CreateEdit(control, dialog);
        case ControlKind::IP_ADDRESS: {
            auto* edit = new IpAddressEdit(&dialog);
            if (!Has(control, templates::BORDER)) {
                edit->setFrameShape(QFrame::NoFrame);
            }
            return edit;
        }
        case ControlKind::COMBO_BOX: {
            auto* combo = new SortedComboBox(&dialog);
            combo->TextField().SetStopsAtVisibleWidth(
                !Has(control, templates::AUTO_HORIZONTAL_SCROLL));
            return combo;
        }
        case ControlKind::PROGRESS_BAR:
            return new ProgressBar(&dialog);
    }
    // The constructor uses the result without checking it, so every kind that a template contains
    // needs a case above.
    return nullptr;
}

void Place(QWidget& widget, const ControlTemplate& control, const DialogUnits& units) {
    const QRect box = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::STATIC_ICON) {
        // Sized by the icon.
        const int size = widget.style()->pixelMetric(QStyle::PM_LargeIconSize);
        widget.setGeometry(box.x(), box.y(), size, size);
    } else if (control.kind == ControlKind::COMBO_BOX) {
        // The template's height includes the dropped-down list.
        auto& combo = static_cast<SortedComboBox&>(widget);
        // The field takes its natural height and the rest of the box decides how many items drop
        // down. With a box 100 pixels high, a field of 24 and a font height of 16, 76 / 16 gives 4
        // items. The lower bound of 1 covers a box hardly taller than the field.
        const int fieldHeight = combo.sizeHint().height();
        combo.setGeometry(box.x(), box.y(), box.width(), fieldHeight);
        const int listHeight = box.height() - fieldHeight;
        combo.setMaxVisibleItems(std::max(1, listHeight / combo.fontMetrics().height()));
    } else {
        widget.setGeometry(box);
    }
}

// The template's frame; never a minimise or maximise box. The application's
// own window (a taskbar button) is a window of its own rather than a dialog
// belonging to some other window.
Qt::WindowFlags WindowFlagsOf(templates::Frame frame) {
    // This hint switches off the platform's default decorations, so the window asks only for those
    // added below.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint;
    flags |= (frame & templates::TASKBAR_BUTTON) != 0 ? Qt::Window : Qt::Dialog;
    if ((frame & templates::TITLE_BAR) != 0) {
        flags |= Qt::WindowTitleHint;
    }
    if ((frame & templates::SYSTEM_MENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((frame & templates::MODAL_FRAME) != 0) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    return flags;
}

// Without TAB_STOP a control that takes input can still be focused by a click, while texts, icons
// and progress bars take no focus at all.
Qt::FocusPolicy FocusPolicy(const ControlTemplate& control) {
    if (Has(control, templates::TAB_STOP)) {
        return Qt::StrongFocus;
    }
    switch (control.kind) {
        case ControlKind::STATIC_TEXT:
        case ControlKind::STATIC_ICON:
        case ControlKind::PROGRESS_BAR:
            return Qt::NoFocus;
        default:
            return Qt::ClickFocus;
    }
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, const QIcon& icon,
                               QWidget* parent)
    : QDialog(parent) {
    setWindowFlags(WindowFlagsOf(dialogTemplate.frame));
    setWindowTitle(Text(dialogTemplate.caption));
    // The font comes first: the dialog units are measured from it, and the controls inherit it, so
    // the size hint and font metrics read in Place already follow it.
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(0, 0, dialogTemplate.width, dialogTemplate.height).size());

    // Holds the widgets at the same indexes as the template's controls, so the second pass can
    // find a static label that has no id of its own.
    std::vector<QWidget*> created;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        QWidget* widget = CreateControl(control, *this, icon);
        widget->setObjectName(ObjectName(dialogTemplate, i));
        // A push button's name is its caption as it reads now ("Stop" while
        // Search reads Stop), which Qt gives without being told; an icon's text
        // is the name of its resource, nothing to announce.
        if (control.kind != ControlKind::PUSH_BUTTON && control.kind != ControlKind::STATIC_ICON) {
            widget->setAccessibleName(AccessibleText(control));
        }
        Place(*widget, control, units);
        // A widget that hands its focus on has a proxy, and the policy belongs on the widget that
        // really receives the focus.
        QWidget* focusTaker = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        focusTaker->setFocusPolicy(FocusPolicy(control));
        // IDC_STATIC may occur many times and so identifies nothing. For any other id that is
        // repeated, emplace keeps the first widget.
        if (control.id != IDC_STATIC) {
            m_controls.emplace(control.id, widget);
        }
        created.push_back(widget);
    }

    // Labels name their fields, which have no caption of their own.
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        // This waits for a pass of its own because a label may come before its field, which
        // Control can find only once it has been created.
        const ControlTemplate& control = dialogTemplate.controls[i];
        QWidget* field = control.labels != 0 ? Control(control.labels) : nullptr;
        if (field != nullptr) {
            // The cast needs a control created as a QLabel, so only static controls may set
            // `labels`. The buddy lets the label's mnemonic move the focus to the field.
            static_cast<QLabel*>(created[i])->setBuddy(field);
            // Replaces the name that the first pass gave the field from its own text.
            field->setAccessibleName(AccessibleText(control));
        }
    }

    // A template may lack either button: ControlAs then yields null, as it does for a control that
    // is no push button, and nothing is connected.
    if (auto* ok = ControlAs<QPushButton>(ID_OK)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    if (auto* cancel = ControlAs<QPushButton>(ID_CANCEL)) {
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
}

QWidget* TemplateDialog::Control(int id) const {
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

}  // namespace fernwick
