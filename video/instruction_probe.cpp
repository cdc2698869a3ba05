#include "video/instruction_probe.h"

#include <atomic>
#include <memory>
#include <tuple>

// GCC has no __try, so this uses a vectored handler, which sees the exceptions of every thread in the process.

namespace {

std::atomic<DWORD> g_probingThread = 0;
InstructionProbe g_probe = nullptr;  // only the probing thread touches this

// Returns from the probe on its behalf, with the exception code as its result.
LONG CALLBACK FinishProbe(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (GetCurrentThreadId() != g_probingThread || record.ExceptionAddress != reinterpret_cast<void*>(g_probe)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }

    CONTEXT& context = *exception->ContextRecord;
#ifdef _WIN64
    auto [result, instruction, stack] = std::tie(context.Rax, context.Rip, context.Rsp);
#else
    auto [result, instruction, stack] = std::tie(context.Eax, context.Eip, context.Esp);
#endif
    result = record.ExceptionCode;
    instruction = *reinterpret_cast<const ULONG_PTR*>(stack);
    stack += sizeof(ULONG_PTR);
    return EXCEPTION_CONTINUE_EXECUTION;
}

struct HandlerRemover {
    void operator()(void* handler) const { RemoveVectoredExceptionHandler(handler); }
};

// One probe at a time. The lock needs no set-up: the first probe runs during the module's static initialisation.
class CProbingTurn {
public:
    explicit CProbingTurn(InstructionProbe probe) {
        AcquireSRWLockExclusive(&s_lock);
        g_probe = probe;
        g_probingThread = GetCurrentThreadId();
    }
    CProbingTurn(const CProbingTurn&) = delete;
    ~CProbingTurn() {
        g_probingThread = 0;
        ReleaseSRWLockExclusive(&s_lock);
    }

private:
    static inline SRWLOCK s_lock = SRWLOCK_INIT;
};

}  // namespace

DWORD RunInstructionProbe(InstructionProbe probe) {
    const CProbingTurn turn(probe);
    const std::unique_ptr<void, HandlerRemover> handler(AddVectoredExceptionHandler(TRUE, FinishProbe));
    return handler ? probe() : STATUS_NO_MEMORY;
}
