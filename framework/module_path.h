#pragma once

#include <windows.h>

#include <string>

// The path of the module that holds this code, in three parts: the directory with its closing backslash, the base name,
// and the extension with its dot. E_FAIL or E_OUTOFMEMORY if it cannot be had.
HRESULT GetModulePathParts(std::wstring& directory, std::wstring& name, std::wstring& extension);
