#include <gtest/gtest.h>

#include "engine/core/Ref.h"

namespace {
// Objects a test autoreleased are released when the test ends, as at the end of a frame.
class DrainPool : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
    return RUN_ALL_TESTS();
}
