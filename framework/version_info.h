#pragma once

#include <array>
#include <vector>

#include "baseclasses/crit_sec.h"
#include "framework/bstr.h"

// Major, minor, build and revision.
using VersionNumber = std::array<int, 4>;

// The four numbers joined by full stops.
struct VersionText {
    explicit VersionText(VersionNumber number);
    WCHAR text[40];
};

// What the module's own version resource says. Hold m_csRecord from LoadVersionInfo to the last read.
class CFilterVersionInfo {
public:
    // Reads the resource, unless an earlier call has succeeded.
    HRESULT LoadVersionInfo();

    // New copies of a property's label and value. VFW_S_NO_MORE_ITEMS past the end, E_FAIL without memory.
    HRESULT GetVersionProperty(unsigned index, BSTR* label, BSTR* value) const;

    // A new copy of the first value with this label, if there is one.
    Bstr FindVersionProperty(std::wstring_view label) const;

    VersionNumber FileVersion() const { return m_FileVersion; }
    CCritSec* RecordLock() { return &m_csRecord; }

private:
    struct Property {
        Bstr label;
        Bstr value;
    };

    void Reset();
    void ReadFixedVersions(const void* resource);
    void ReadStrings(const void* resource);
    void Append(std::wstring_view label, std::wstring_view value);

    std::vector<Property> m_Properties;
    WORD m_wLanguage = 0;
    WORD m_wCodePage = 0;
    VersionNumber m_ProductVersion = {};
    VersionNumber m_FileVersion = {};
    bool m_bLoaded = false;
    CCritSec m_csRecord;
};
