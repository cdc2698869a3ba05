/*
 * Takes the place of the upstream filter around one real renderer. The constructor adds the filter
 * to the graph, Connect gives its pin a media type, Start takes it through pause to run, Send
 * delivers a sample on the calling thread, and TakeEvents drains what the graph has queued.
 */
#include "tests/support/renderer_rig.h"

std::optional<Thumbnail> ReadThumbnail(ITestRendererThumbnail* capture) {
    Thumbnail image;
    DWORD size = 0;
    const HRESULT hr =
        capture->GetThumbnailInfo(&image.time, &image.width, &image.height, &image.bitCount, &size, &image.stride);
    // Only this failure becomes an empty result; others are left to REQUIRE.
    if (hr == E_ACCESSDENIED) return std::nullopt;
    REQUIRE(hr);

    const GuardedBuffer buffer{Bytes(size)};
    long copied = -1;
    REQUIRE(capture->GetThumbnail(buffer.data(), size, &copied));
    EXPECT_EQ(copied, static_cast<long>(size));
    image.pixels = buffer.Content();
    return image;
}

RendererRig::RendererRig(const ComPtr<IGraphBuilder>& graph) : graph(graph) {
    REQUIRE(graph->AddFilter(filter.Get(), L"Renderer"));
    // Otherwise the graph manager would swallow the filter's EC_COMPLETE and send its own, without
    // the filter pointer that TakeEvents checks.
    REQUIRE(events->CancelDefaultHandling(EC_COMPLETE));
}

RendererRig::~RendererRig() {
    // A pin can refuse to disconnect until its filter has stopped.
    filter->Stop();
    pin->Disconnect();
    graph->RemoveFilter(filter.Get());
}

void RendererRig::Connect(const VideoFormat& format) {
    const TestMediaType type(format);
    REQUIRE(pin->ReceiveConnection(&upstream, &type));
}

void RendererRig::Start() {
    REQUIRE(filter->Pause());
    REQUIRE(filter->Run(0));
}

FILTER_STATE RendererRig::State() const {
    FILTER_STATE state;
    REQUIRE(filter->GetState(0, &state));
    return state;
}

HRESULT RendererRig::Send(std::span<const BYTE> payload, std::optional<REFERENCE_TIME> start) const {
    FakeSample sample(payload, start);
    return input->Receive(&sample);
}

Events RendererRig::TakeEvents() const {
    Events taken;
    long code = 0;
    // A timeout of 0 ends the loop as soon as the queue is empty.
    for (LONG_PTR first = 0, second = 0; events->GetEvent(&code, &first, &second, 0) == S_OK;) {
        if (code == EC_COMPLETE) {
            EXPECT_EQ(reinterpret_cast<IBaseFilter*>(second), filter.Get());
        }
        taken.push_back({code, static_cast<HRESULT>(first)});
    }
    return taken;
}
