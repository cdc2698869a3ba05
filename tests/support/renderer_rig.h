#pragma once

#include <ostream>
#include <vector>

#include "tests/support/fake_output_pin.h"
#include "tests/support/fake_sample.h"
#include "tests/support/loaded_module.h"
#include "tests/support/test_media_type.h"

struct Event {
    long code;
    HRESULT result;

    bool operator==(const Event&) const = default;
    friend std::ostream& operator<<(std::ostream& out, Event event) {
        return out << event.code << ":" << std::hex << event.result;
    }
};
using Events = std::vector<Event>;
inline constexpr Event kComplete = {EC_COMPLETE, S_OK};

struct Thumbnail {
    REFERENCE_TIME time = 0;
    int width = 0, height = 0, bitCount = 0, stride = 0;
    Bytes pixels;

    // Blue, green and red, with y counted from the top of the picture.
    Bytes ColourAt(int x, int y) const {
        const auto pixel = pixels.begin() + (height - 1 - y) * stride + 4 * x;
        return {pixel, pixel + 3};
    }
};

std::optional<Thumbnail> ReadThumbnail(ITestRendererThumbnail* capture);

// The real filter in a real graph that collects its events, with the test in the place of the upstream filter.
class RendererRig {
public:
    explicit RendererRig(const ComPtr<IGraphBuilder>& graph = CREATE(IGraphBuilder, CLSID_FilterGraph));
    ~RendererRig();

    void Connect(const VideoFormat& format = {});
    void Start();  // pauses and then runs, as the graph manager does
    FILTER_STATE State() const;
    HRESULT Send(std::span<const BYTE> payload, std::optional<REFERENCE_TIME> start = 0) const;
    Events TakeEvents() const;

    const LoadedModule module;
    FakeOutputPin upstream;
    const ComPtr<IBaseFilter> filter = module.CreateFilter();
    const ComPtr<IPin> pin = FreePin(filter.Get(), PINDIR_INPUT);
    const ComPtr<IMemInputPin> input = QUERY(IMemInputPin, pin);
    const ComPtr<IFileSinkFilter> sink = QUERY(IFileSinkFilter, filter);
    const ComPtr<ITestRenderer> types = QUERY(ITestRenderer, filter);
    const ComPtr<ITestRendererThumbnail2> capture = QUERY(ITestRendererThumbnail2, filter);
    const ComPtr<IGraphBuilder> graph;
    const ComPtr<IMediaEvent> events = QUERY(IMediaEvent, graph);
};

// For the tests that need just one.
class RendererTest : public testing::Test, public RendererRig {};
