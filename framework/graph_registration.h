#pragma once

#include <dshow.h>

#include "baseclasses/crit_sec.h"

// Whether DirectShow's debug switch for this module is on: the value CUSTOM1 is 255.
bool IsGraphRegistrationEnabled();

// A graph's entry in the running object table, where a debugging tool can find it. The entry keeps the graph alive.
class CGraphRotRegistration {
public:
    ~CGraphRotRegistration() { RevokeGraph(); }

    // Replaces any earlier entry. S_FALSE, and no entry, while the debug switch is off.
    HRESULT RegisterGraph(IFilterGraph* graph);

    // S_FALSE if there is no entry. The entry is forgotten even if the table refuses.
    HRESULT RevokeGraph();

private:
    DWORD m_dwCookie = 0;
    CCritSec m_csRegistration;
    bool m_bRegistered = false;
};
