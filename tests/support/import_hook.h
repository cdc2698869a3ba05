#pragma once

#include <windows.h>

// Sends a module's calls of one imported function elsewhere, for as long as this exists. That is how the tests make
// Windows fail under the real module.
class ImportHook {
public:
    template <class Function>
    ImportHook(HMODULE module, const char* name, Function* replacement)
        : m_slot(FindSlot(module, name)), m_original(Exchange(reinterpret_cast<void*>(replacement))) {}
    ImportHook(const ImportHook&) = delete;
    ~ImportHook() { Exchange(m_original); }

private:
    static void** FindSlot(HMODULE module, const char* name);
    void* Exchange(void* function) const;

    void** const m_slot;
    void* const m_original;
};
