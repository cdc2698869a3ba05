// Text for the ANSI entry points of Windows, in the calling thread's code page.
#pragma once

#include <optional>
#include <string>

#include "framework/bstr.h"

// Nothing if the conversion fails. Throws when memory runs out.
std::optional<std::string> ToAnsi(const wchar_t* text);

// Empty if the conversion or the allocation fails.
Bstr AnsiToBstr(const char* text);
