// The C++ runtime is linked into the module, but is built to live as long as the process. This makes it a good guest.
//
// Left to itself, it turns to the winpthreads library for the first exception on each thread. That allocates, which
// ends the process just when memory has run out, and it keeps handles and a TLS slot for good. The runtime needs so
// little of it that this file supplies those pieces itself, and the library is never linked. Code that
// needs more (streams, threads, guarded statics) makes the link fail on duplicate pthread symbols.
#include <cxxabi.h>
#include <pthread.h>
#include <windows.h>

#include <utility>

// ---- The exceptions in flight on each thread -----------------------------------------------------------------------

// As the Itanium C++ ABI lays it out.
struct __cxxabiv1::__cxa_eh_globals {
    void* caughtExceptions;
    unsigned uncaughtExceptions;
};

extern "C" const IMAGE_TLS_DIRECTORY _tls_used;
extern "C" ULONG _tls_index;

namespace {

// The loader gives each thread a copy of this section, and takes it back at unload. GCC's thread_local does not use it.
[[gnu::section(".tls$B"), gnu::used]] abi::__cxa_eh_globals g_exceptionsTemplate = {};

BYTE* ThisThreadsTlsSection() {
    BYTE** sections;  // the TEB's ThreadLocalStoragePointer
#ifdef _WIN64
    asm("mov %%gs:0x58, %0" : "=r"(sections));
#else
    asm("mov %%fs:0x2C, %0" : "=r"(sections));
#endif
    return sections[_tls_index];
}

}  // namespace

abi::__cxa_eh_globals* abi::__cxa_get_globals() noexcept {
    const ULONG_PTR offset = reinterpret_cast<ULONG_PTR>(&g_exceptionsTemplate) - _tls_used.StartAddressOfRawData;
    return reinterpret_cast<__cxa_eh_globals*>(ThisThreadsTlsSection() + offset);
}

abi::__cxa_eh_globals* abi::__cxa_get_globals_fast() noexcept { return __cxa_get_globals(); }

// ---- The locks of the unwinder and of the emergency pool: plain ones, each set up by pthread_mutex_init -------------

namespace {

static_assert(sizeof(pthread_mutex_t) == sizeof(SRWLOCK));
SRWLOCK* AsLock(pthread_mutex_t* mutex) { return reinterpret_cast<SRWLOCK*>(mutex); }

pthread_mutex_t g_onceMutex = 0;  // an SRWLOCK begins as zero

}  // namespace

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* /*attributes*/) {
    InitializeSRWLock(AsLock(mutex));
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* /*mutex*/) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    AcquireSRWLockExclusive(AsLock(mutex));
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    ReleaseSRWLockExclusive(AsLock(mutex));
    return 0;
}

int pthread_once(pthread_once_t* done, void (*action)()) {
    pthread_mutex_lock(&g_onceMutex);
    if (!std::exchange(*done, 1)) action();
    return pthread_mutex_unlock(&g_onceMutex);
}

#ifdef _GLIBCXX_ASSERTIONS
// The runtime's own version would bring its debug containers, and with them the library, into a checked build.
void std::__glibcxx_assert_fail(const char*, int, const char*, const char*) noexcept { __builtin_trap(); }
#endif

// ---- The emergency pool for exceptions, which the runtime never frees by itself ------------------------------------

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

[[gnu::destructor]] void FreeEmergencyPool() { __gnu_cxx::__freeres(); }

}  // namespace
