/*
 * Builds the word of processor features in two stages: the cpuid bits first, then a trial SSE
 * instruction that can take SSE and SSE2 out again. A start-up function puts the result in
 * CpuFeatureFlagsCache, which later calls read instead of asking anew.
 */
#include "video/cpu_features.h"

#include <cpuid.h>

#include "video/instruction_probe.h"

// constinit sets the value before any start-up code runs, so no later initialisation can wipe what
// FillCacheAtStartUp stored.
constinit std::atomic<DWORD> CpuFeatureFlags = 0;
constinit std::atomic<DWORD> CpuFeatureFlagsCache = 0;

namespace {

constexpr DWORD kExtendedLeaves = 0x80000000;

// Only a processor with cpuid lets the ID flag be set.
bool HasCpuid() {
    constexpr ULONG_PTR kIdFlag = 0x200000;
    ULONG_PTR flags;
    // The first pushf keeps the original flags for the last popf; the second copy is loaded with
    // the ID bit set and read back.
    asm volatile("pushf; pushf; pop %0; or %1, %0; push %0; popf; pushf; pop %0; popf" : "=&r"(flags) : "i"(kIdFlag));
    return flags & kIdFlag;
}

CpuidLeaf Cpuid(DWORD leaf) {
    unsigned eax, ebx, ecx, edx;
    __cpuid(leaf, eax, ebx, ecx, edx);
    return {eax, ecx, edx};
}

// Naked, so there is no epilogue and the ret must be written out; clearing eax makes the function
// return 0.
[[gnu::naked]] DWORD TrySse() { asm("andps %xmm0, %xmm0; xor %eax, %eax; ret"); }

DWORD IfBit(DWORD value, int bit, DWORD features) { return value >> bit & 1 ? features : 0; }

[[gnu::constructor]] void FillCacheAtStartUp() { GetCachedCpuFeatureFlags(); }

}  // namespace

DWORD DecodeCpuFeatures(const std::function<CpuidLeaf(DWORD leaf)>& cpuid) {
    DWORD flags = kCpuHasCpuid;
    if (cpuid(0).eax == 0) return flags;

    const CpuidLeaf basic = cpuid(1);
    // SSE includes the MMX extensions, so bit 25 sets both.
    flags |= IfBit(basic.edx, 23, kCpuMmx) | IfBit(basic.edx, 25, kCpuMmxExtensions | kCpuSse) |
             IfBit(basic.edx, 26, kCpuSse2) | IfBit(basic.ecx, 0, kCpuSse3);
    if (cpuid(kExtendedLeaves).eax < kExtendedLeaves + 1) return flags;

    const CpuidLeaf extended = cpuid(kExtendedLeaves + 1);
    return flags | IfBit(extended.edx, 31, kCpu3DNow) | IfBit(extended.edx, 30, kCpu3DNowExtensions) |
           IfBit(extended.edx, 22, kCpuMmxExtensions);
}

DWORD ApplySseTestResult(DWORD flags, DWORD exceptionCode) {
    return exceptionCode == STATUS_ILLEGAL_INSTRUCTION ? flags & ~(kCpuSse | kCpuSse2) : flags;
}

DWORD TestOsSseSupport() {
    const DWORD exceptionCode = RunInstructionProbe(TrySse);
    return CpuFeatureFlags = ApplySseTestResult(CpuFeatureFlags, exceptionCode);
}

DWORD GetCpuFeatureFlags() {
    const DWORD flags = HasCpuid() ? DecodeCpuFeatures(Cpuid) : 0;
    // Stored first, because TestOsSseSupport reads this word and writes it back.
    CpuFeatureFlags = flags;
    return flags & (kCpuSse | kCpuSse2) ? TestOsSseSupport() : flags;
}

DWORD GetCachedCpuFeatureFlags() {
    // Without cpuid the result is 0, so the cache still counts as unfilled and the next call asks
    // again.
    if (CpuFeatureFlagsCache == 0) CpuFeatureFlagsCache = GetCpuFeatureFlags();
    return CpuFeatureFlagsCache;
}
