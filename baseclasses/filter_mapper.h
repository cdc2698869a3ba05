// A filter's entry in the DirectShow filter mapper, in the default category.
#pragma once

#include <dshow.h>

using AMOVIESETUP_MEDIATYPE = REGPINTYPES;
using AMOVIESETUP_PIN = REGFILTERPINS;

struct AMOVIESETUP_FILTER {
    const CLSID* clsID;
    const WCHAR* strName;
    DWORD dwMerit;
    UINT nPins;
    const AMOVIESETUP_PIN* lpPin;
};

// Replaces an earlier entry.
HRESULT RegisterWithFilterMapper(const AMOVIESETUP_FILTER& filter);

// Succeeds if there is no entry.
HRESULT UnregisterFromFilterMapper(const AMOVIESETUP_FILTER& filter);
