#include <atomic>

#include "imaging/imaging.h"
#include "imaging/kernels.h"

namespace imaging {
namespace {

constinit std::atomic<const Kernels*> g_activeKernels = &kPortableKernels;

}  // namespace

Status InitProcessorDispatch() noexcept {
    // The compiler's test includes that the operating system saves the AVX registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) g_activeKernels = &kAvx2Kernels;
    return kOk;
}

const Kernels& ActiveKernels() noexcept { return *g_activeKernels; }

}  // namespace imaging
