/* The public header stands alone in C, and its tables match the module's. */
#include "include/qzv7_test_renderer.h"

/* Sets the mode through the last slots of the longest table, and reads it back. */
int RoundTripModeInC(IUnknown* filter, int mode) {
    ITestRendererThumbnail2* capture = NULL;
    int reported = -1;
    if (FAILED(filter->lpVtbl->QueryInterface(filter, &IID_ITestRendererThumbnail2, (void**)&capture))) return -1;
    capture->lpVtbl->SetThumbnailMode(capture, mode);
    capture->lpVtbl->GetThumbnailMode(capture, &reported);
    capture->lpVtbl->Release(capture);
    return reported;
}
