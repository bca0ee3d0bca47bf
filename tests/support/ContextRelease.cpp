// After the last test the game context lets go of what a test left in it, while the managers
// its scenes reach still live: its handles would otherwise release them among the static
// destructors, after those managers.
#include <gtest/gtest.h>

#include "app/GameContext.h"

namespace {

class ContextRelease : public ::testing::Environment {
    void TearDown() override { zel::GameContext::reset(); }
};

::testing::Environment* const g_contextRelease = ::testing::AddGlobalTestEnvironment(new ContextRelease);

}  // namespace
