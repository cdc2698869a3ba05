/*
 * QZV7 Test Renderer: the class ids and interfaces that an application needs. For C and C++.
 *
 * The filter also has these standard interfaces: IBaseFilter, IFileSinkFilter (names the dump file), IMediaSeeking,
 * IMediaPosition, IAMFilterMiscFlags, ISpecifyPropertyPages and IPersistStream. Its one pin is called "Input".
 *
 * The first sample that cannot be written to a dump file gives EC_ERRORABORT with the reason, once for each opening of
 * the file. A full disk also stops the filter. After any other failure the dump goes on, and EC_COMPLETE still follows.
 *
 * Every method may be called on any thread. A required pointer that is NULL gives E_POINTER; where no other result is
 * named, the result is S_OK.
 */
#ifndef QZV7_TEST_RENDERER_H
#define QZV7_TEST_RENDERER_H

#include <windows.h>

#include <objbase.h>
#include <strmif.h>

/* clang-format off */

/* {42225D2E-DEAF-4421-9D88-890BB51314CA} */
static const CLSID CLSID_TestRenderer =
    {0x42225D2E, 0xDEAF, 0x4421, {0x9D, 0x88, 0x89, 0x0B, 0xB5, 0x13, 0x14, 0xCA}};

/* {42225D2E-DEAF-4421-9D88-890BB51314FF} */
static const CLSID CLSID_TestRendererAboutPage =
    {0x42225D2E, 0xDEAF, 0x4421, {0x9D, 0x88, 0x89, 0x0B, 0xB5, 0x13, 0x14, 0xFF}};

/* {C7C07D69-CAD5-4B6A-A1B9-728E54B4E672} */
static const IID IID_ITestRenderer =
    {0xC7C07D69, 0xCAD5, 0x4B6A, {0xA1, 0xB9, 0x72, 0x8E, 0x54, 0xB4, 0xE6, 0x72}};

/* {3CC4C5BC-1C85-4513-8FE3-202F8C4390DA} */
static const IID IID_ITestRendererThumbnail =
    {0x3CC4C5BC, 0x1C85, 0x4513, {0x8F, 0xE3, 0x20, 0x2F, 0x8C, 0x43, 0x90, 0xDA}};

/* {3CC4C5BC-1C85-4513-8FE3-202F8C4390DB} */
static const IID IID_ITestRendererThumbnail2 =
    {0x3CC4C5BC, 0x1C85, 0x4513, {0x8F, 0xE3, 0x20, 0x2F, 0x8C, 0x43, 0x90, 0xDB}};

/* {4F8F4E9B-C703-44CA-881F-AFBD253D077A} */
static const IID IID_IQZV7FilterAbout =
    {0x4F8F4E9B, 0xC703, 0x44CA, {0x88, 0x1F, 0xAF, 0xBD, 0x25, 0x3D, 0x07, 0x7A}};

/* {34BB5C21-A134-4DF0-9F93-E555D6D4B7B0} */
static const IID IID_IQZV7XMLSettings =
    {0x34BB5C21, 0xA134, 0x4DF0, {0x9F, 0x93, 0xE5, 0x55, 0xD6, 0xD4, 0xB7, 0xB0}};

/* C has no inheritance, so each table spells out the methods of the interfaces that it extends. */
#define QZV7_IUNKNOWN_METHODS \
    STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** object) PURE; \
    STDMETHOD_(ULONG, AddRef)(THIS) PURE; \
    STDMETHOD_(ULONG, Release)(THIS) PURE;

/* Narrows what the input pin accepts. With an empty list it accepts anything. */
#undef INTERFACE
#define INTERFACE ITestRenderer
DECLARE_INTERFACE_(ITestRenderer, IUnknown)
{
    QZV7_IUNKNOWN_METHODS

    /* Admits types with this major type, subtype and format type; GUID_NULL is no wildcard. An existing connection
       stays. E_OUTOFMEMORY: the list is unchanged. */
    STDMETHOD(AddMediaType)(THIS_ const AM_MEDIA_TYPE* type) PURE;

    /* Empties the list. */
    STDMETHOD(ClearMediaTypes)(THIS) PURE;

    /* The length of the list, duplicates included. */
    STDMETHOD(GetMediaTypeCount)(THIS_ long* count) PURE;

    /* A copy of the connection's type; free its format block with CoTaskMemFree, and release its pUnk.
       VFW_E_NOT_CONNECTED: *type is untouched. E_OUTOFMEMORY. */
    STDMETHOD(GetConnectedMediaType)(THIS_ AM_MEDIA_TYPE* type) PURE;
};

/*
 * Captures one frame. Set the parameters, then pause and run the filter: only Run from the paused state arms the
 * capture. It ends with EC_COMPLETE, or with EC_ERRORABORT and the reason. A stream that ends without a suitable frame
 * gives EC_COMPLETE too.
 *
 * The thumbnail then stands, whatever else the source sends. After a flush (a seek) or another Run, the next suitable
 * frame replaces it and is announced in turn.
 *
 * RGB32 frames give a bottom-up image of 4-byte pixels. RGB24, YV12 and YUY2 frames give a time and an empty image.
 */
#undef INTERFACE
#define INTERFACE ITestRendererThumbnail
DECLARE_INTERFACE_(ITestRendererThumbnail, IUnknown)
{
    QZV7_IUNKNOWN_METHODS

    /* Asks for the first frame that starts at captureTime (100 ns units) or later, fitted into width x maxHeight with
       its display aspect kept. `extra` is only stored. Selects mode 1, discards the thumbnail and disarms the capture.
       Bad sizes are reported by the capture. The defaults are 1000, 160, 120 and 24. */
    STDMETHOD(SetThumbnailParameters)(THIS_ REFERENCE_TIME captureTime, int width, int maxHeight, int extra) PURE;

    /* Any pointer may be NULL. */
    STDMETHOD(GetThumbnailParameters)(THIS_ REFERENCE_TIME* captureTime, int* width, int* maxHeight, int* extra) PURE;

    /* The captured frame's start time and the image's layout; any pointer may be NULL. E_ACCESSDENIED: there is no
       thumbnail. */
    STDMETHOD(GetThumbnailInfo)(THIS_ REFERENCE_TIME* time, int* width, int* height, int* bitCount, DWORD* byteSize,
                                int* stride) PURE;

    /* Copies the image; `copied` may be NULL. E_ACCESSDENIED: there is no thumbnail. E_OUTOFMEMORY: the buffer is too
       small. */
    STDMETHOD(GetThumbnail)(THIS_ BYTE* buffer, long bufferSize, long* copied) PURE;
};

/* Adds the dark-frame test and the choice of mode. */
#undef INTERFACE
#define INTERFACE ITestRendererThumbnail2
DECLARE_INTERFACE_(ITestRendererThumbnail2, ITestRendererThumbnail)
{
    QZV7_IUNKNOWN_METHODS
    STDMETHOD(SetThumbnailParameters)(THIS_ REFERENCE_TIME captureTime, int width, int maxHeight, int extra) PURE;
    STDMETHOD(GetThumbnailParameters)(THIS_ REFERENCE_TIME* captureTime, int* width, int* maxHeight, int* extra) PURE;
    STDMETHOD(GetThumbnailInfo)(THIS_ REFERENCE_TIME* time, int* width, int* height, int* bitCount, DWORD* byteSize,
                                int* stride) PURE;
    STDMETHOD(GetThumbnail)(THIS_ BYTE* buffer, long bufferSize, long* copied) PURE;

    /* FALSE makes the capture wait for a frame of the minimum brightness. Meanwhile the last dark frame can be read
       out. The default is TRUE. */
    STDMETHOD(SetSkipBrightnessCheck)(THIS_ BOOL skip) PURE;
    STDMETHOD(GetSkipBrightnessCheck)(THIS_ BOOL* skip) PURE;

    /* The least mean luma (0 to 255) that passes the test, clamped to 16..240. The default is 128. */
    STDMETHOD(SetMinimumBrightness)(THIS_ unsigned brightness) PURE;
    STDMETHOD(GetMinimumBrightness)(THIS_ unsigned* brightness) PURE;

    /* 0, the default, dumps samples and 1 captures. A filter that is run in any other mode does neither. */
    STDMETHOD(SetThumbnailMode)(THIS_ int mode) PURE;
    STDMETHOD(GetThumbnailMode)(THIS_ int* mode) PURE;
};

/* Vendor and version. The caller frees each BSTR. All methods give E_FAIL if the module's version resource cannot be
   read, and E_OUTOFMEMORY if there is no room to read it. */
#undef INTERFACE
#define INTERFACE IQZV7FilterAbout
DECLARE_INTERFACE_(IQZV7FilterAbout, IUnknown)
{
    QZV7_IUNKNOWN_METHODS

    /* Any pointer may be NULL. A text that cannot be allocated comes back as NULL. */
    STDMETHOD(GetVendorInfo)(THIS_ BSTR* name, BSTR* description, BSTR* url) PURE;

    /* The file version, and the resource's comments or NULL. Any pointer may be NULL. */
    STDMETHOD(GetVersion)(THIS_ int* major, int* minor, int* build, int* revision, BSTR* comments) PURE;

    /* The entries of the version resource, from index 0. VFW_S_NO_MORE_ITEMS: past the last. E_FAIL: a text cannot be
       allocated. */
    STDMETHOD(GetFileProperty)(THIS_ int index, BSTR* label, BSTR* value) PURE;
};

/* A filter's settings as named sections of text. The test renderer has none: both methods give E_NOTIMPL. */
#undef INTERFACE
#define INTERFACE IQZV7XMLSettings
DECLARE_INTERFACE_(IQZV7XMLSettings, IUnknown)
{
    QZV7_IUNKNOWN_METHODS

    /* Applies one section, which the text itself must identify. */
    STDMETHOD(SetXML)(THIS_ BSTR text) PURE;

    /* The text of the named section; the caller frees it. */
    STDMETHOD(GetXML)(THIS_ BSTR* text, LPCWSTR section) PURE;
};

#undef INTERFACE
#undef QZV7_IUNKNOWN_METHODS

    /* clang-format on */

#endif
