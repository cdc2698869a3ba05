#pragma once

#include <windows.h>

// What a guest could leave behind in this process.
struct ProcessFootprint {
    static ProcessFootprint Now();

    long long heapBytes = 0;
    int handles = 0;
    int freeTlsSlots = 0;
};
