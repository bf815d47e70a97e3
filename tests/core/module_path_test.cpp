/*
 * Checks that the base directory is the module's own path up to and including its last slash.
 */
#include "core/module_path.h"
#include "core/path_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ModulePath, BaseDirectoryIsTheExecutablesFolder)
{
    const std::string module = core::GetModulePath();
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(core::GetDirPart(module, "/"), core::GetBaseDirectory());
    EXPECT_EQ(core::GetBaseDirectory().back(), '/');
}

}  // namespace
