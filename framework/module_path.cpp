#include "framework/module_path.h"

#include <algorithm>

#include "baseclasses/hresult.h"

namespace {

HMODULE OwnModule() {
    static const char anchor = 0;
    MEMORY_BASIC_INFORMATION region = {};
    VirtualQuery(&anchor, &region, sizeof(region));
    return static_cast<HMODULE>(region.AllocationBase);
}

}  // namespace

HRESULT GetModulePathParts(std::wstring& directory, std::wstring& name, std::wstring& extension) {
    directory.clear();
    name.clear();
    extension.clear();

    WCHAR buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(OwnModule(), buffer, std::size(buffer));
    if (length == 0 || length == std::size(buffer)) return E_FAIL;

    const std::wstring_view path(buffer, length);
    const size_t separator = path.find_last_of(L"\\:");
    if (separator == path.npos) return E_FAIL;
    const std::wstring_view file = path.substr(separator + 1);
    const size_t dot = std::min(file.rfind(L'.'), file.size());
    return CatchOutOfMemory([&] {
        directory = path.substr(0, separator + 1);
        name = file.substr(0, dot);
        extension = file.substr(dot);
    });
}
