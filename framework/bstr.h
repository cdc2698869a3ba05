#pragma once

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <string_view>

struct BstrDeleter {
    void operator()(BSTR text) const { SysFreeString(text); }
};

using Bstr = std::unique_ptr<OLECHAR, BstrDeleter>;

// Empty when memory runs out.
inline Bstr MakeBstr(std::wstring_view text) { return Bstr(SysAllocStringLen(text.data(), text.size())); }

// Frees the text that an in-out parameter holds.
inline void ClearBstr(BSTR* text) {
    SysFreeString(*text);
    *text = nullptr;
}
