/*
 * Converts text in two passes, one to measure and one to fill.
 */
#include "framework/ansi_text.h"

// All the sizes that Windows gives here include the terminator.

std::optional<std::string> ToAnsi(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    // "abc" measures 4, but the string holds 3 and keeps its own terminator, which the second call
    // overwrites with zero.
    std::string ansi(size - 1, '\0');
    if (!WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, ansi.data(), size, nullptr, nullptr)) return std::nullopt;
    return ansi;
}

Bstr AnsiToBstr(const char* text) {
    const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (size == 0) return nullptr;
    // SysAllocStringLen adds the terminator's place itself.
    Bstr wide(SysAllocStringLen(nullptr, size - 1));
    if (wide && !MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.get(), size)) return nullptr;
    return wide;
}
