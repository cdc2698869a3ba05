#include "framework/simple_buffer.h"

#include "tests/support/com_support.h"
#include "tests/support/guarded_buffer.h"

namespace {

std::pair<DWORD, DWORD> CapacityAndUsed(const CDSFSimpleBuffer& buffer) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.GetData()) % 32, 0u);
    EXPECT_EQ(buffer.GetData() != nullptr, buffer.m_cbCapacity > 0);
    return {buffer.m_cbCapacity, buffer.m_cbUsed};
}

constexpr std::pair<DWORD, DWORD> Sizes(DWORD capacity, DWORD used) { return {capacity, used}; }

TEST(SimpleBuffer, ReserveGrowsExactlyKeepsTheBytesAndNeverShrinks) {
    CDSFSimpleBuffer buffer;
    EXPECT_HR(buffer.Reserve(0), S_OK);
    EXPECT_EQ(CapacityAndUsed(buffer), Sizes(0, 0));

    const Bytes content = Noise(40);
    ASSERT_HR(buffer.Reserve(40), S_OK);
    std::ranges::copy(content, buffer.GetData());
    for (const DWORD size : {100'000, 40, 0}) {
        buffer.SetUsedSize(40);
        ASSERT_HR(buffer.Reserve(size), S_OK);
        EXPECT_EQ(CapacityAndUsed(buffer), Sizes(100'000, 0));
        EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetData() + 40), content);
    }

    EXPECT_HR(buffer.Reserve(0xFFFFFFFF), E_OUTOFMEMORY);
    EXPECT_EQ(CapacityAndUsed(buffer), Sizes(0, 0));
}

TEST(SimpleBuffer, AllocateReplacesTheBlockAndTheUsedSizeStaysWithinIt) {
    CDSFSimpleBuffer buffer;
    buffer.Allocate(100);
    ASSERT_HR(buffer.Allocate(10), S_OK);
    EXPECT_HR(buffer.SetUsedSize(10), S_OK);
    EXPECT_HR(buffer.SetUsedSize(11), E_INVALIDARG);

    std::fill_n(buffer.GetData(), 10, 0xFF);
    buffer.Zero(false);
    EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetData() + 10), Bytes(10));
    EXPECT_EQ(CapacityAndUsed(buffer), Sizes(10, 10));
    buffer.Zero(true);
    EXPECT_EQ(CapacityAndUsed(buffer), Sizes(10, 0));

    EXPECT_HR(buffer.Allocate(0), S_FALSE);
    EXPECT_EQ(CapacityAndUsed(buffer), Sizes(0, 0));
}

}  // namespace
