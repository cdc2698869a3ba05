#include "framework/page_registry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "baseclasses/crit_sec.h"
#include "baseclasses/hresult.h"

namespace {

struct CPageRegistry {
    CCritSec m_csLock;  // the innermost lock of the module
    std::vector<CPageRegistration> m_Pages;
};

// Engaged from before DllMain attaches until after it detaches.
constinit std::optional<CPageRegistry> g_PageRegistry;

void ReleasePageRegistry() { g_PageRegistry.reset(); }

[[gnu::constructor]] void InitPageRegistry() {
    g_PageRegistry.emplace();
    std::atexit(ReleasePageRegistry);
}

}  // namespace

HRESULT AddPageRegistration(CPageRegistration registration) {
    CAutoLock lock(&g_PageRegistry->m_csLock);
    auto& pages = g_PageRegistry->m_Pages;
    if (std::ranges::find(pages, registration) != pages.end()) return S_OK;
    return CatchOutOfMemory([&] { pages.push_back(registration); });
}

bool CQZV7PropertyPageLoader::HasPages() {
    CAutoLock lock(&g_PageRegistry->m_csLock);
    return !g_PageRegistry->m_Pages.empty();
}

std::vector<CPageRegistration> CQZV7PropertyPageLoader::GetPageList() {
    CAutoLock lock(&g_PageRegistry->m_csLock);
    return g_PageRegistry->m_Pages;
}
