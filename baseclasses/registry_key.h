#pragma once

#include <windows.h>

#include <memory>

struct RegistryKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

using RegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;
