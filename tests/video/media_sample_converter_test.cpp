/*
 * Tests the chain that joins one or two converters to get from a source to a target colour space.
 * The tests cover which subtypes it takes when one end is fixed, which format blocks it accepts,
 * and how it runs its steps and frees its frames. SetColorSpaces decides both the accepted
 * subtypes and the steps, so it has to come before the calls that depend on them.
 */
#include "video/media_sample_converter.h"

#include <set>

#include "tests/support/com_support.h"
#include "tests/support/test_media_type.h"

namespace {

using Chain = CDSFVPColorSpacesConverterMSampleToVideo;
using Keys = std::set<DWORD>;

constexpr DWORD kUnset = 0;
// kUnset gives a key marked as not set, which leaves that end of the chain open.
ColorSpaceKey Key(DWORD key) { return {key, key != kUnset}; }

TEST(ConverterChain, SupportsWhatOneOrTwoConvertersCanReach) {
    // No converter produces I420, so it is missing here.
    const Keys produced = {kKeyRGB24, kKeyRGB32, kKeyYUY2, kKeyYV12, kKeyHSI4};
    const Keys all = {kKeyRGB24, kKeyRGB32, kKeyYUY2, kKeyYV12, kKeyHSI4, kKeyI420};
    // With one converter, HSI4 can be reached just from RGB32. With two, I420 gets there through
    // RGB32, and HSI4 itself counts as an input, by going to RGB32 and back.
    const struct {
        int mode;
        DWORD key;
        Keys inputsForTarget, outputsForSource;
    } cases[] = {
        {1, kUnset, all, produced},
        {2, kUnset, all, produced},
        {1, kKeyHSI4, {kKeyRGB32}, {kKeyRGB32}},
        {2, kKeyHSI4, all, produced},
        {1, kKeyI420, {}, {kKeyRGB24, kKeyRGB32}},
        {2, kKeyI420, {}, produced},
        {1, kKeyRGB32, {kKeyRGB24, kKeyYUY2, kKeyYV12, kKeyHSI4, kKeyI420}, {kKeyRGB24, kKeyYUY2, kKeyYV12, kKeyHSI4}},
        {2, kKeyRGB32, all, produced},
    };
    Keys candidates = all;
    // A subtype that no converter handles; it must turn up in neither result.
    candidates.insert(MEDIASUBTYPE_AYUV.Data1);
    for (const auto& each : cases) {
        Chain chain(each.mode);
        Keys inputs, outputs;
        for (const DWORD key : candidates) {
            TestMediaType type;
            type.subtype.Data1 = key;
            chain.SetColorSpaces({}, Key(each.key));
            if (chain.CheckInputMediaType(&type) == S_OK) inputs.insert(key);
            chain.SetColorSpaces(Key(each.key), {});
            if (chain.CheckOutputMediaType(&type) == S_OK) outputs.insert(key);
        }
        EXPECT_EQ(inputs, each.inputsForTarget) << "case " << &each - cases;
        EXPECT_EQ(outputs, each.outputsForSource) << "case " << &each - cases;
    }
}

TEST(ConverterChain, AcceptsOnlyProgressiveVideo) {
    // The shortest block that still holds the whole of dwInterlaceFlags; one byte less is refused.
    constexpr size_t kThroughFlags = offsetof(VIDEOINFOHEADER2, dwInterlaceFlags) + sizeof(DWORD);
    // VideoInfo passes without a block. MPEGVideo needs one, but a single byte is enough. The
    // audio case has no block either, yet gets VFW_E_TYPE_NOT_ACCEPTED and not E_POINTER, so the
    // major type is looked at first.
    const std::pair<VideoFormat, HRESULT> cases[] = {
        {{.blockSize = 0}, S_OK},
        {{.formatType = FORMAT_MPEGVideo, .blockSize = 1}, S_OK},
        {{.formatType = FORMAT_VideoInfo2, .interlaceFlags = AMINTERLACE_Field1First}, S_OK},
        {{.formatType = FORMAT_MPEG2Video, .blockSize = kThroughFlags}, S_OK},
        {{.formatType = FORMAT_MPEG2Video, .blockSize = kThroughFlags - 1}, VFW_E_TYPE_NOT_ACCEPTED},
        {{.formatType = FORMAT_VideoInfo2, .interlaceFlags = AMINTERLACE_IsInterlaced}, VFW_E_TYPE_NOT_ACCEPTED},
        {{.formatType = FORMAT_WaveFormatEx}, VFW_E_TYPE_NOT_ACCEPTED},
        {{.formatType = FORMAT_MPEGVideo, .majorType = MEDIATYPE_Audio, .blockSize = 0}, VFW_E_TYPE_NOT_ACCEPTED},
        {{.formatType = FORMAT_VideoInfo2, .blockSize = 0}, E_POINTER},
        {{.formatType = FORMAT_MPEGVideo, .blockSize = 0}, E_POINTER},
    };
    const Chain chain(2);
    for (const auto& each : cases) {
        const TestMediaType type(each.first);
        EXPECT_HR(chain.CheckInputMediaType(&type), each.second) << "case " << &each - cases;
        EXPECT_HR(chain.CheckOutputMediaType(&type), each.second) << "case " << &each - cases;
    }
    EXPECT_HR(chain.CheckInputMediaType(nullptr), E_POINTER);
}

// Keeps a share in `token`, so that the test can count the frames that are alive.
struct CountedFrame : CDSFVPFrame {
    std::shared_ptr<int> token;
};

TEST(ConverterChain, RunsItsStepsOverTheFramesThatItOwns) {
    const auto token = std::make_shared<int>();
    // Leaves out the share that the test itself holds.
    const auto alive = [&] { return token.use_count() - 1; };
    const auto frame = [&](int width) {
        auto made = std::make_unique<CountedFrame>();
        made->token = token;
        made->m_Geometry.nWidth = width;
        return made;
    };
    {
        Chain chain(2);
        // Neither key is set yet, so the two are equal and no frames are needed.
        EXPECT_HR(chain.ConvertSample(), S_OK) << "equal keys";
        chain.SetColorSpaces(Key(kKeyRGB32), Key(kKeyI420));
        EXPECT_HR(chain.ConvertSample(), E_POINTER) << "no way there";

        // Through RGB32; only the step that leaves I420 looks at its frames.
        chain.SetColorSpaces(Key(kKeyI420), Key(kKeyHSI4));
        chain.SetFrames(frame(1), nullptr, frame(3));
        // The first step writes to the middle frame, so it cannot do without it.
        EXPECT_HR(chain.ConvertSample(), E_POINTER);
        chain.SetFrames(frame(1), frame(2), nullptr);
        EXPECT_HR(chain.ConvertSample(), S_OK);

        chain.SetFrames(frame(1), frame(2), frame(3));
        // The widths tell the frames apart: the first is the input and the third the output.
        EXPECT_EQ(chain.GetInputFrameInfo()->GetWidth(), 1);
        EXPECT_EQ(chain.GetOutputFrameInfo()->GetWidth(), 3);
        // Leaves two of the three frames and makes the output the input itself. The next
        // ConvertSample still succeeds and leaves one, which the destructor of the chain frees.
        chain.ResetConversion();
        EXPECT_EQ(alive(), 2);
        EXPECT_EQ(chain.GetOutputFrameInfo(), chain.GetInputFrameInfo());
        EXPECT_HR(chain.ConvertSample(), S_OK);
        EXPECT_EQ(alive(), 1);
    }
    EXPECT_EQ(alive(), 0);
}

}  // namespace
