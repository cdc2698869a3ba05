// The state of the DLL as a whole.
#pragma once

#include <windows.h>

#include <atomic>

// Set by DllEntryPoint.
inline HINSTANCE g_hInst = nullptr;

// Keeps DllCanUnloadNow refusing for as long as its owner exists.
class CModuleLock {
public:
    CModuleLock() { ++s_cHeld; }
    CModuleLock(const CModuleLock&) = delete;
    CModuleLock& operator=(const CModuleLock&) = delete;
    ~CModuleLock() { --s_cHeld; }

    static bool IsAnyHeld() { return s_cHeld > 0; }

private:
    static inline std::atomic<long> s_cHeld = 0;
};
