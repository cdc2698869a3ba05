/*
 * Tests how CPUID leaves become feature flags, and the probe that runs a function and returns the
 * code of the exception it raises. The decoder reads its leaves from a map, so those cases do not
 * depend on the machine, whereas the cache test looks at the real processor. The probe tests raise
 * real exceptions and count which of them reach a handler of the host.
 */
#include "video/cpu_features.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "video/instruction_probe.h"

namespace {

TEST(CpuFeatures, AreDecodedFromTheLeavesThatAProcessorHas) {
    constexpr DWORD kExtended = 0x80000000;
    constexpr DWORD kMmx = 1 << 23, kSse = 1 << 25, kSse2 = 1 << 26;
    // Flags add up on a base of 0x3. The fourth case has SSE2 (0x20) and SSE3 (0x100), which makes
    // 0x123. Its highest extended leaf lies below kExtended, so the decoder must not go on to
    // kExtended + 1.
    const struct {
        std::map<DWORD, CpuidLeaf> leaves;  // asking for any other throws
        DWORD expected;
    } cases[] = {
        {{{0, {0, 0, 0}}}, 0x3},
        {{{0, {1, 0, 0}}, {1, {0, 0, kMmx}}, {kExtended, {0, 0, 0}}}, 0x7},
        {{{0, {1, 0, 0}}, {1, {0, 0, kMmx | kSse | kSse2}}, {kExtended, {kExtended, 0, 0}}}, 0x3F},
        {{{0, {1, 0, 0}}, {1, {0, 1, kSse2}}, {kExtended, {0x7FFFFFFF, 0, 0}}}, 0x123},
        {{{0, {1, 0, 0}}, {1, {}}, {kExtended, {kExtended + 1, 0, 0}}, {kExtended + 1, {0, 0, 1u << 31}}}, 0x43},
        {{{0, {1, 0, 0}}, {1, {}}, {kExtended, {kExtended + 8, 0, 0}}, {kExtended + 1, {0, ~0u, ~0u >> 1}}}, 0x8B},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(DecodeCpuFeatures([&](DWORD leaf) { return each.leaves.at(leaf); }), each.expected);
    }
}

TEST(CpuFeatures, OfThisProcessorAreCachedAtStartUp) {
    EXPECT_EQ(CpuFeatureFlagsCache & 0x3F, 0x3Fu);
    EXPECT_EQ((CpuFeatureFlagsCache & kCpuSse3) != 0, __builtin_cpu_supports("sse3") != 0);
    EXPECT_EQ(GetCpuFeatureFlags(), CpuFeatureFlagsCache);
}

// Being naked, these have no prologue, so the faulting instruction is the first one of the
// function.
[[gnu::naked]] DWORD Illegal() { asm("ud2; xor %eax, %eax; ret"); }
[[gnu::naked]] DWORD ReadsNull() { asm("mov 0, %eax; xor %eax, %eax; ret"); }

TEST(SseTest, TakesSseAwayOnlyForAnIllegalInstruction) {
    // An illegal instruction clears 0x30, which turns 0x13F into 0x10F.
    EXPECT_EQ(ApplySseTestResult(0x13F, RunInstructionProbe(Illegal)), 0x10Fu);
    EXPECT_NE(RunInstructionProbe(ReadsNull), 0u) << "any exception is caught";
    EXPECT_EQ(ApplySseTestResult(0x13F, STATUS_ACCESS_VIOLATION), 0x13Fu);
}

// Stands for the host's own handler, which comes after the probe's: steps over the ud2.
std::atomic<int> g_hostExceptions = 0;
// ud2 is two bytes long, so execution goes on at the xor and Illegal returns 0.
LONG CALLBACK HostHandler(EXCEPTION_POINTERS* exception) {
    ++g_hostExceptions;
#ifdef _WIN64
    exception->ContextRecord->Rip += 2;
#else
    exception->ContextRecord->Eip += 2;
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(SseTest, LeavesAllOtherExceptionsToTheHost) {
    void* handler = AddVectoredExceptionHandler(FALSE, HostHandler);
    // Both faults inside the lambda reach the host, one from another thread and one from this. The
    // probe of Illegal itself below adds nothing, so the direct call after it makes the count 3.
    RunInstructionProbe([]() -> DWORD {
        std::thread(Illegal).join();
        Illegal();
        return 0;
    });
    EXPECT_EQ(g_hostExceptions, 2) << "during a probe";
    RunInstructionProbe(Illegal);
    Illegal();
    EXPECT_EQ(g_hostExceptions, 3) << "after a probe";
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace
