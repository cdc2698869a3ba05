// Usage: dump_and_capture CLIP.avi DUMP THUMBNAIL.bmp
//
// Plays an AVI file into the test renderer twice: once to dump its video frames, and once to capture the middle one.
// The module must be registered. For a thumbnail the clip must be uncompressed RGB32.
#include <dshow.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qzv7_test_renderer.h"

using Microsoft::WRL::ComPtr;

namespace {

struct Failure {
    const char* what;
    HRESULT hr;
};

void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) throw Failure{what, hr};
}

template <class Interface>
ComPtr<Interface> Create(REFCLSID clsid, REFIID riid, const char* failure) {
    ComPtr<Interface> object;
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, &object), failure);
    return object;
}

template <class Interface>
ComPtr<Interface> Query(const auto& object, REFIID riid) {
    ComPtr<Interface> result;
    Check(object->QueryInterface(riid, &result), "an interface is missing");
    return result;
}

// The first pin of this direction that offers this major type; GUID_NULL takes any.
ComPtr<IPin> FindPin(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION direction, REFGUID majorType = GUID_NULL) {
    ComPtr<IEnumPins> pins;
    Check(filter->EnumPins(&pins), "cannot list a filter's pins");
    for (ComPtr<IPin> pin; pins->Next(1, &pin, nullptr) == S_OK;) {
        PIN_DIRECTION found;
        if (FAILED(pin->QueryDirection(&found)) || found != direction) continue;
        if (majorType == GUID_NULL) return pin;

        ComPtr<IEnumMediaTypes> types;
        AM_MEDIA_TYPE* type = nullptr;
        if (FAILED(pin->EnumMediaTypes(&types)) || types->Next(1, &type, nullptr) != S_OK) continue;
        const bool matches = type->majortype == majorType;
        CoTaskMemFree(type->pbFormat);
        CoTaskMemFree(type);
        if (matches) return pin;
    }
    throw Failure{"the clip has no video that the AVI splitter can deliver", VFW_E_NOT_FOUND};
}

// File source -> AVI splitter -> test renderer.
class Player {
public:
    explicit Player(const wchar_t* clip) {
        Check(m_graph->AddSourceFilter(clip, L"Source", &m_source), "cannot open the clip");
        Check(m_graph->AddFilter(m_splitter.Get(), L"Splitter"), "cannot add the splitter");
        Check(m_graph->AddFilter(m_renderer.Get(), L"Renderer"), "cannot add the renderer");

        // Connect by hand: left to the graph, a renderer that accepts anything would get the unparsed file.
        Check(Connect(FindPin(m_source, PINDIR_OUTPUT), m_splitter), "the clip is not a playable AVI file");
        Check(Connect(FindPin(m_splitter, PINDIR_OUTPUT, MEDIATYPE_Video), m_renderer), "cannot connect the renderer");
    }

    ~Player() {
        for (const auto& filter : Filters()) filter->Stop();
        for (const auto& filter : Filters()) m_graph->RemoveFilter(filter.Get());
    }

    const ComPtr<IBaseFilter>& Renderer() const { return m_renderer; }

    // Returns the result of the run once the renderer has finished.
    HRESULT Play() {
        // Running the graph as a whole would let frames through while the renderer is still paused, and those are
        // never captured. So start the filters one by one, the renderer first, and take its events as they come.
        const auto events = Query<IMediaEvent>(m_graph, IID_IMediaEvent);
        events->CancelDefaultHandling(EC_COMPLETE);
        for (const auto& filter : Filters()) {
            if (const HRESULT hr = filter->Pause(); FAILED(hr)) return hr;
            if (const HRESULT hr = filter->Run(0); FAILED(hr)) return hr;
        }

        for (;;) {
            long code = 0;
            LONG_PTR result = 0, other = 0;
            if (FAILED(events->GetEvent(&code, &result, &other, INFINITE))) continue;  // Wine may wake without one
            events->FreeEventParams(code, result, other);
            if (code == EC_COMPLETE || code == EC_ERRORABORT) return static_cast<HRESULT>(result);
        }
    }

private:
    std::vector<ComPtr<IBaseFilter>> Filters() const { return {m_renderer, m_splitter, m_source}; }

    HRESULT Connect(const ComPtr<IPin>& from, const ComPtr<IBaseFilter>& to) {
        return m_graph->ConnectDirect(from.Get(), FindPin(to, PINDIR_INPUT).Get(), nullptr);
    }

    ComPtr<IGraphBuilder> m_graph = Create<IGraphBuilder>(CLSID_FilterGraph, IID_IGraphBuilder, "no DirectShow");
    ComPtr<IBaseFilter> m_renderer =
        Create<IBaseFilter>(CLSID_TestRenderer, IID_IBaseFilter, "the test renderer is not registered");
    ComPtr<IBaseFilter> m_splitter = Create<IBaseFilter>(CLSID_AviSplitter, IID_IBaseFilter, "no AVI splitter");
    ComPtr<IBaseFilter> m_source;
};

void Dump(const wchar_t* clip, const wchar_t* path) {
    Player player(clip);
    const auto sink = Query<IFileSinkFilter>(player.Renderer(), IID_IFileSinkFilter);
    Check(sink->SetFileName(path, nullptr), "cannot create the dump file");
    Check(player.Play(), "the dump failed");
}

REFERENCE_TIME FrameDuration(const Player& player) {
    AM_MEDIA_TYPE type;
    Check(Query<ITestRenderer>(player.Renderer(), IID_ITestRenderer)->GetConnectedMediaType(&type), "not connected");
    const bool isVideoInfo = type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER);
    const REFERENCE_TIME duration =
        isVideoInfo ? reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame : 0;
    CoTaskMemFree(type.pbFormat);
    Check(duration > 0 ? S_OK : VFW_E_INVALIDMEDIATYPE, "the clip has no frame rate");
    return duration;
}

// The thumbnail is laid out as a BMP file wants it: bottom-up, with rows of whole 4-byte pixels.
void SaveBitmap(const wchar_t* path, int width, int height, const std::vector<BYTE>& pixels) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    BITMAPFILEHEADER header = {};
    header.bfType = 'B' | 'M' << 8;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + pixels.size();

    const std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"wb"), std::fclose);
    const auto write = [&](const void* data, size_t size) { return std::fwrite(data, size, 1, file.get()) == 1; };
    const bool saved = file && write(&header, sizeof(header)) && write(&info, sizeof(info)) &&
                       write(pixels.data(), pixels.size()) && std::fflush(file.get()) == 0;
    Check(saved ? S_OK : E_FAIL, "cannot write the picture");
}

void Capture(const wchar_t* clip, const wchar_t* path) {
    Player player(clip);
    const auto seeking = Query<IMediaSeeking>(player.Renderer(), IID_IMediaSeeking);
    const REFERENCE_TIME frame = FrameDuration(player);
    REFERENCE_TIME duration = 0;
    Check(seeking->GetDuration(&duration), "the clip has no duration");
    const REFERENCE_TIME middle = duration / frame / 2 * frame;

    // Half a frame early allows for rounding.
    const auto capture = Query<ITestRendererThumbnail>(player.Renderer(), IID_ITestRendererThumbnail);
    Check(capture->SetThumbnailParameters(middle - frame / 2, 160, 120, 0), "cannot set up the capture");
    Check(player.Play(), "the capture failed; it needs uncompressed RGB32 video");

    int width = 0, height = 0;
    DWORD size = 0;
    Check(capture->GetThumbnailInfo(nullptr, &width, &height, nullptr, &size, nullptr), "no frame was captured");
    Check(size > 0 ? S_OK : VFW_E_INVALIDSUBTYPE, "the capture gave no image; it needs uncompressed RGB32 video");
    std::vector<BYTE> pixels(size);
    Check(capture->GetThumbnail(pixels.data(), size, nullptr), "cannot read the thumbnail");
    SaveBitmap(path, width, height, pixels);
    std::printf("Captured a thumbnail of %d x %d pixels.\n", width, height);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dump_and_capture CLIP.avi DUMP THUMBNAIL.bmp\n");
        return EXIT_FAILURE;
    }
    try {
        Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "cannot start COM");
        Dump(argv[1], argv[2]);
        Capture(argv[1], argv[3]);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "dump_and_capture: %s (0x%08lX)\n", failure.what, failure.hr);
        return EXIT_FAILURE;
    }
    CoUninitialize();
    return EXIT_SUCCESS;
}
