#include "tests/support/import_hook.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

template <class Record>
Record* At(HMODULE module, ULONG_PTR offset) {
    return reinterpret_cast<Record*>(reinterpret_cast<BYTE*>(module) + offset);
}

}  // namespace

void** ImportHook::FindSlot(HMODULE module, const char* name) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library) {
        const auto* entries = At<ULONG_PTR>(module, library->OriginalFirstThunk);
        for (int i = 0; entries[i]; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(entries[i])) continue;
            const auto* entry = At<char>(module, entries[i] + offsetof(IMAGE_IMPORT_BY_NAME, Name));
            if (std::string_view(entry) == name) return At<void*>(module, library->FirstThunk) + i;
        }
    }
    throw std::runtime_error(std::string("the module does not import ") + name);
}

void* ImportHook::Exchange(void* function) const {
    DWORD protection = 0;
    VirtualProtect(m_slot, sizeof(*m_slot), PAGE_READWRITE, &protection);
    void* previous = std::exchange(*m_slot, function);
    VirtualProtect(m_slot, sizeof(*m_slot), protection, &protection);
    return previous;
}
