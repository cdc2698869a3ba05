#include "tests/host/process_footprint.h"

#include <span>

namespace {

long long BusyHeapBytes() {
    HANDLE heaps[64];
    long long total = 0;
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return total;
}

// Wine does not count handles, so this tries every value that they could have.
int OpenHandles() {
    int count = 0;
    for (ULONG_PTR value = 4; value < 4096; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags);
    }
    return count;
}

int FreeTlsSlots() {
    DWORD slots[2048];
    int count = 0;
    while ((slots[count] = TlsAlloc()) != TLS_OUT_OF_INDEXES) ++count;
    for (const DWORD slot : std::span(slots, count)) TlsFree(slot);
    return count;
}

}  // namespace

ProcessFootprint ProcessFootprint::Now() {
    const int freeTlsSlots = FreeTlsSlots();  // first, because it allocates
    return {BusyHeapBytes(), OpenHandles(), freeTlsSlots};
}
