#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

// A zero-terminated text that, unlike std::wstring, can be absent.
using HeapString = std::unique_ptr<WCHAR[]>;

// Empty when memory runs out.
inline HeapString CopyToHeap(std::wstring_view text) {
    HeapString copy(new (std::nothrow) WCHAR[text.size() + 1]());
    if (copy) text.copy(copy.get(), text.size());
    return copy;
}
