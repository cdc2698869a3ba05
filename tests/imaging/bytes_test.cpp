#include <gtest/gtest.h>

#include "imaging/imaging.h"
#include "tests/support/guarded_buffer.h"

namespace imaging {
namespace {

TEST(Bytes, AreCopiedAndZeroedOverExactlyTheLengthGiven) {
    const Bytes source = {1, 2, 3, 4};
    Bytes target = {9, 9, 9, 9};
    EXPECT_EQ(CopyBytes(source.data(), target.data(), 3), kOk);
    EXPECT_EQ(ZeroBytes(target.data(), 1), kOk);

    EXPECT_EQ(CopyBytes(nullptr, target.data(), 4), kNullPointer);
    EXPECT_EQ(CopyBytes(source.data(), nullptr, 4), kNullPointer);
    EXPECT_EQ(ZeroBytes(nullptr, 4), kNullPointer);
    for (const int length : {0, -1}) {
        EXPECT_EQ(CopyBytes(source.data(), target.data(), length), kBadSize);
        EXPECT_EQ(ZeroBytes(target.data(), length), kBadSize);
    }
    EXPECT_EQ(target, (Bytes{0, 2, 3, 9}));
}

}  // namespace
}  // namespace imaging
