#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/templates/Templates.h"
#include "dialogs/ConfigFields.h"

namespace fernwick {
namespace {

// The dialog's rules and its template say the same of each field: the desktop
// front ends style their edits from the template, the command line reads the
// rules.
TEST(FieldTemplate, TheUpperCaseEditsAreTheUpperCaseFields) {
    for (int i = 0; i <= static_cast<int>(ConfigField::Password); ++i) {
        const auto field = static_cast<ConfigField>(i);
        const auto& controls = templates::CONFIG.controls;
        const auto control = std::find_if(controls.begin(), controls.end(), [&](const auto& c) {
            return c.name == ControlName(field);
        });
        ASSERT_NE(control, controls.end()) << ControlName(field);
        EXPECT_EQ((control->styles & templates::UPPER_CASE) != 0, IsUpperCase(field))
            << ControlName(field);
    }
}

}  // namespace
}  // namespace fernwick
