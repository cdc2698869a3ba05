#include "framework/imaging_init.h"

#include <utility>

#include "imaging/imaging.h"

namespace {

bool g_bImagingLibraryInitialised = false;  // guarded by the loader lock

}  // namespace

void InitImagingLibraryOnce(BOOL /*loading*/, const CLSID* /*clsid*/) {
    if (!std::exchange(g_bImagingLibraryInitialised, true)) imaging::InitProcessorDispatch();
}
