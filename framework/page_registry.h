// Which property pages belong to which filter class, for the whole module. Entries stay until the module is unloaded.
#pragma once

#include <windows.h>

#include <vector>

struct CPageRegistration {
    CLSID clsidPage;
    CLSID clsidFilter;

    bool operator==(const CPageRegistration&) const = default;
};

// Adds the pair unless it is there already. S_OK or E_OUTOFMEMORY.
HRESULT AddPageRegistration(CPageRegistration registration);

// A filter's view of the registry.
class CQZV7PropertyPageLoader {
public:
    virtual ~CQZV7PropertyPageLoader() = default;

    static HRESULT AddPage(CPageRegistration registration) { return AddPageRegistration(registration); }

    // Whether any filter class has a page.
    static bool HasPages();

    // A snapshot, in the order of registration. Throws when memory runs out.
    static std::vector<CPageRegistration> GetPageList();
};
