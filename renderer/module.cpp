// The module's classes and entry points. DllGetClassObject and DllCanUnloadNow come from the base classes.
#include "baseclasses/factory_template.h"
#include "framework/about_page.h"
#include "framework/imaging_init.h"
#include "renderer/filter.h"
#include "renderer/input_pin.h"

namespace {

constexpr AMOVIESETUP_MEDIATYPE sudTestRendererPinType = {.clsMajorType = &GUID_NULL, .clsMinorType = &GUID_NULL};

constexpr AMOVIESETUP_PIN sudTestRendererPin = {
    .strName = const_cast<LPWSTR>(CTRndInputPin::kName),
    .bRendered = FALSE,
    .bOutput = FALSE,
    .bZero = FALSE,
    .bMany = FALSE,
    .clsConnectsToFilter = &GUID_NULL,
    .strConnectsToPin = L"Output",
    .nMediaTypes = 1,
    .lpMediaType = &sudTestRendererPinType,
};

// A filter that accepts anything must stay out of automatic graph building.
constexpr AMOVIESETUP_FILTER sudTestRenderer = {
    .clsID = &CLSID_TestRenderer,
    .strName = CUxTRndFilter::kName,
    .dwMerit = MERIT_DO_NOT_USE,
    .nPins = 1,
    .lpPin = &sudTestRendererPin,
};

}  // namespace

constinit const CFactoryTemplate g_Templates[] = {
    {CUxTRndFilter::kName, &CLSID_TestRenderer, CUxTRndFilter::CreateInstance, InitImagingLibraryOnce,
     &sudTestRenderer},
    {L"About", &CLSID_TestRendererAboutPage, CQZV7FilterAboutPropertyPage::CreateInstance, InitImagingLibraryOnce,
     nullptr},
};
constinit const int g_cTemplates = std::size(g_Templates);

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    return DllEntryPoint(module, reason, reserved);
}

STDAPI DllRegisterServer() { return AMovieDllRegisterServer2(TRUE); }
STDAPI DllUnregisterServer() { return AMovieDllRegisterServer2(FALSE); }
