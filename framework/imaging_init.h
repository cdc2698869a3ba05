#pragma once

#include <windows.h>

// An init routine for the rows of the factory-template table. Only its first call does anything.
void InitImagingLibraryOnce(BOOL loading, const CLSID* clsid);
