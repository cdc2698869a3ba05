// Turns the other kinds of failure into an HRESULT.
#pragma once

#include <windows.h>

#include <new>
#include <stdexcept>
#include <type_traits>

// The one place where exceptions stop. Gives the action's HRESULT, or S_OK if it has none.
template <class Action>
HRESULT CatchOutOfMemory(Action&& action) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Action>>) {
            action();
            return S_OK;
        } else {
            return action();
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
}

// For a Win32 call that has just failed: a failure code even if the call gave no reason.
inline HRESULT HResultFromLastError() {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}
