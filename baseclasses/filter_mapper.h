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

// Updates an earlier entry in place, since a filter's settings live in it.
HRESULT RegisterWithFilterMapper(const AMOVIESETUP_FILTER& filter);

// Succeeds if there is no entry.
HRESULT UnregisterFromFilterMapper(const AMOVIESETUP_FILTER& filter);
