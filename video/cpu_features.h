// The processor's instruction-set extensions, as one word. The imaging primitives make their own choice.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

enum CpuFeature : DWORD {
    kCpuHasCpuid = 0x3,
    kCpuMmx = 0x4,
    kCpuMmxExtensions = 0x8,  // the integer part of SSE, which needs nothing of the operating system
    kCpuSse = 0x10,
    kCpuSse2 = 0x20,
    kCpu3DNow = 0x40,
    kCpu3DNowExtensions = 0x80,
    kCpuSse3 = 0x100,
};

// The word that GetCpuFeatureFlags last computed.
extern std::atomic<DWORD> CpuFeatureFlags;

// The copy that the pixel loops go by, filled at start-up. 0 means that it has not been filled.
extern std::atomic<DWORD> CpuFeatureFlagsCache;

// Asks the processor. 0 if it has no cpuid instruction.
DWORD GetCpuFeatureFlags();

// Tries an SSE instruction, takes SSE and SSE2 out of CpuFeatureFlags if it is illegal, and returns that word.
DWORD TestOsSseSupport();

// The cache, filled first if need be.
DWORD GetCachedCpuFeatureFlags();

// The two decisions behind the word, apart from any real processor.
struct CpuidLeaf {
    DWORD eax, ecx, edx;
};
DWORD DecodeCpuFeatures(const std::function<CpuidLeaf(DWORD leaf)>& cpuid);
DWORD ApplySseTestResult(DWORD flags, DWORD exceptionCode);
