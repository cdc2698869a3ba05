// Memory from COM's task allocator, which crosses interfaces.
#pragma once

#include <objbase.h>

#include <memory>
#include <string_view>

struct TaskMemoryDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

using TaskString = std::unique_ptr<WCHAR, TaskMemoryDeleter>;

// The caller of the interface frees the copy. NULL on failure.
inline HRESULT CopyToTaskMemory(std::wstring_view text, LPWSTR* copy) {
    *copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
    if (!*copy) return E_OUTOFMEMORY;
    (*copy)[text.copy(*copy, text.size())] = L'\0';
    return S_OK;
}
