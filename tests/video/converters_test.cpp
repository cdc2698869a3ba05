/*
 * Runs the same tests over a table of converters, whose rows name the colour spaces and the checks
 * that a converter makes. The first test converts blocks of known colours and compares pixel by
 * pixel. The second breaks one condition at a time and expects the refusal or, where the row lists
 * no such check, a normal conversion. A separate test covers where two converters take their size
 * from.
 */
#include "video/converters.h"

#include "tests/support/com_support.h"
#include "tests/video/test_frame.h"

namespace {

// kKeys and kOrientation mark converters that refuse a wrong subtype key or unequal orientation
// flags; kStepFrames marks those whose ConvertStep looks at its frame pointers.
enum Check { kKeys = 1, kOrientation = 2, kStepFrames = 4 };

struct Row {
    const char* name;
    std::shared_ptr<CDSFVPBaseColorSpaceConverter> converter;
    DWORD source, target;
    int checks;
    HRESULT step;
};

// Copies of a row share its converter, so both parameterised tests run on the same object.
#define ROW(Class, ...) \
    Row { #Class, std::make_shared < Class>(), __VA_ARGS__ }
const Row kRows[] = {
    ROW(CConvetRGB24toYUY2, kKeyRGB24, kKeyYUY2, kKeys | kOrientation, S_FALSE),
    ROW(CConvetRGB32toYUY2, kKeyRGB32, kKeyYUY2, kKeys | kOrientation, S_FALSE),
    ROW(CConvetYUY2toRGB32, kKeyYUY2, kKeyRGB32, kOrientation, S_OK),
    ROW(CConvetYUY2toRGB24, kKeyYUY2, kKeyRGB24, kOrientation, S_FALSE),
    ROW(CConvetRGB24toRGB32, kKeyRGB24, kKeyRGB32, kKeys, S_FALSE),
    ROW(CConvetRGB32toRGB24, kKeyRGB32, kKeyRGB24, kKeys, S_FALSE),
    ROW(CConvetYV12toYUY2, kKeyYV12, kKeyYUY2, kKeys | kOrientation, S_FALSE),
    ROW(CConvetYUY2toYV12, kKeyYUY2, kKeyYV12, kKeys | kStepFrames, S_OK),
    ROW(CConvetRGB32toHSI, kKeyRGB32, kKeyHSI4, kKeys, S_FALSE),
    ROW(CConvetHSItoRGB32, kKeyHSI4, kKeyRGB32, kKeys, S_FALSE),
    ROW(CConvetYV12toRGB32, kKeyYV12, kKeyRGB32, kKeys | kStepFrames, S_FALSE),
    ROW(CConvetRGB32toYV12, kKeyRGB32, kKeyYV12, kKeys | kStepFrames, S_FALSE),
    ROW(CConvetYV12toRGB24, kKeyYV12, kKeyRGB24, kKeys | kStepFrames, S_FALSE),
    ROW(CConvetRGB24toYV12, kKeyRGB24, kKeyYV12, kKeys | kStepFrames, S_FALSE),
    ROW(CConvetI420toRGB32, kKeyI420, kKeyRGB32, kKeys | kStepFrames, S_FALSE),
    ROW(CConvetI420toRGB24, kKeyI420, kKeyRGB24, kKeys | kStepFrames, S_FALSE),
};

// Blocks of 2x2 pixels in red, green, blue, grey and black, as the books give them for each colour space.
Bytes KnownColour(DWORD key, int x, int y) {
    const struct {
        Bytes rgb, yuv, hsi;
    } colours[] = {
        {{0, 0, 255}, {81, 90, 240}, {128, 0, 255}},    {{0, 255, 0}, {145, 54, 34}, {128, 85, 255}},
        {{255, 0, 0}, {41, 240, 110}, {128, 170, 255}}, {{128, 128, 128}, {126, 128, 128}, {128, 170, 0}},
        {{0, 0, 0}, {16, 128, 128}, {0, 170, 0}},
    };
    // Gives diagonal bands: at (6, 2) the index is 3 + 1 = 4, black. The colour stays the same
    // within a 2x2 block, so shared chroma loses nothing.
    const auto& colour = colours[(x / 2 + y / 2) % std::size(colours)];
    return key == kKeyRGB24 || key == kKeyRGB32 ? colour.rgb : key == kKeyHSI4 ? colour.hsi : colour.yuv;
}

class Converter : public testing::TestWithParam<Row> {
protected:
    // Even sizes suit the 2x2 chroma blocks, and 38 leaves 6 pixels over for a loop that takes 8
    // at a time.
    static constexpr int kWidth = 38, kHeight = 6;

    HRESULT Convert() { return row.converter->Convert(&source, &target); }

    const Row& row = GetParam();
    TestFrame source{row.source, kWidth, kHeight};
    TestFrame target{row.target, kWidth, kHeight};
};

TEST_P(Converter, TurnsKnownColoursIntoKnownColours) {
    for (int i = 0; i < kWidth * kHeight; ++i) {
        source.SetColour(i % kWidth, i / kWidth, KnownColour(row.source, i % kWidth, i / kWidth));
    }
    ASSERT_HR(Convert(), S_OK);

    // Conversions from these two leave the fourth byte of RGB32 alone; the others set it to 255.
    const bool keepsAlpha = row.source == kKeyI420 || row.source == kKeyHSI4;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const int x = i % kWidth, y = i / kWidth;
        // I420 comes out upside down: target row 0 shows source row 5.
        const Bytes expected = KnownColour(row.target, x, row.source == kKeyI420 ? kHeight - 1 - y : y);
        for (int c = 0; c < 3; ++c) ASSERT_NEAR(target.At(x, y, c), expected[c], 1) << x << "," << y << "," << c;
        if (row.target != kKeyRGB32) continue;
        ASSERT_EQ(target.At(x, y, 3), keepsAlpha ? TestFrame::kUntouched : 255);
    }
}

TEST_P(Converter, MakesItsOwnChecksBeforeWritingAnything) {
    EXPECT_EQ(std::pair(row.converter->SourceKey(), row.converter->TargetKey()), std::pair(row.source, row.target));
    const auto expectRefusalIf = [&](bool isRefused, HRESULT refusal) {
        TestFrame fresh(row.target, kWidth, kHeight);
        // Brings the altered key over. A fresh target is needed because an accepted conversion
        // writes to it, while the fixture's own target must still be untouched at the end.
        static_cast<CDSFVPFrameInfo&>(fresh) = target;
        EXPECT_HR(row.converter->Convert(&source, &fresh), isRefused ? refusal : S_OK);
        EXPECT_EQ(fresh.IsUntouched(), isRefused);
    };
    source.FillWithNoise();

    for (TestFrame* frame : {&source, &target}) {
        frame->m_dwSubtypeKey ^= 0x100;
        expectRefusalIf(row.checks & kKeys, E_INVALIDARG);
        frame->m_dwSubtypeKey ^= 0x100;
        frame->m_dwFlags = 1;
        expectRefusalIf(row.checks & kOrientation, E_INVALIDARG);
        // The source keeps 2 while the target is at 0. The YUY2 to RGB rows expect S_OK from the
        // next key test all the same, so 2 against 0 is no orientation mismatch.
        frame->m_dwFlags = frame == &source ? 2 : 0;

        for (FramePlane& plane : frame->m_Planes) {
            BYTE* const data = std::exchange(plane.pData, nullptr);
            if (!data) continue;
            EXPECT_HR(Convert(), E_POINTER);
            plane.pData = data;
        }
    }
    EXPECT_HR(row.converter->Convert(nullptr, &target), E_POINTER);
    EXPECT_HR(row.converter->Convert(&source, nullptr), E_POINTER);

    // Without that check, ConvertStep gives its usual answer even for a null frame.
    const HRESULT withoutFrames = row.checks & kStepFrames ? E_POINTER : row.step;
    EXPECT_HR(row.converter->ConvertStep(&source, &target, 0), row.step);
    EXPECT_HR(row.converter->ConvertStep(nullptr, &target, 0), withoutFrames);
    EXPECT_HR(row.converter->ConvertStep(&source, nullptr, 0), withoutFrames);
    EXPECT_TRUE(target.IsUntouched());
}

INSTANTIATE_TEST_SUITE_P(, Converter, testing::ValuesIn(kRows), [](const auto& info) { return info.param.name; });

TEST(PrimitiveConverters, TakeTheSizeFromThePackedPlaneOrFromTheFrame) {
    TestFrame rgb(kKeyRGB32, 4, 4), yuy2(kKeyYUY2, 4, 4), yv12(kKeyYV12, 4, 4);
    rgb.m_Planes[0].nWidth = rgb.m_Planes[0].nHeight = rgb.m_Geometry.nHeight = -4;
    // This converter uses the size of the plane without its sign, so -4 by -4 converts as 4 by 4.
    EXPECT_HR(CConvetRGB32toYUY2().Convert(&rgb, &yuy2), S_OK);
    EXPECT_EQ(yuy2.At(3, 3, 1), 128);
    // This one goes by m_Geometry and fails at a negative height before writing.
    EXPECT_HR(CConvetRGB32toYV12().Convert(&rgb, &yv12), E_FAIL);
    EXPECT_TRUE(yv12.IsUntouched());

    rgb.m_Geometry.nHeight = 3;
    // Height 3 fails too, but only after the first pair of rows has been written; row 2 stays as
    // it was.
    EXPECT_HR(CConvetRGB32toYV12().Convert(&rgb, &yv12), E_FAIL) << "an odd size";
    EXPECT_EQ(yv12.At(3, 1, 1), 128);
    EXPECT_EQ(yv12.At(0, 2, 0), TestFrame::kUntouched);
}

}  // namespace
