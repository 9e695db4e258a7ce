#include "dialogs/ConfigBinding.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

// The front ends fill every bound control, and the command line and a plan
// type into a field through the binding they find for it: a field bound
// nowhere would be lost, one bound twice shown by two controls.
TEST(ConfigBinding, EveryFieldIsBoundToOneControl) {
    for (int i = 0; i <= static_cast<int>(ConfigField::Password); ++i) {
        const auto field = static_cast<ConfigField>(i);
        const int bound = (FindBinding(CONFIG_ADDRESSES, field) != nullptr) +
                          (FindBinding(CONFIG_CHECKS, field) != nullptr) +
                          (FindBinding(CONFIG_TEXTS, field) != nullptr);
        EXPECT_EQ(bound, 1) << ControlName(field);
    }
}

}  // namespace
}  // namespace fernwick
