// The sixteen converters. Each names what moves its pixels, and how it differs from the defaults of ConverterTraits.
//
// The plane argument of PlanesToPacked and PackedToPlanes is the chroma plane that the primitive takes first, after
// luma: kPlaneCb for the YCbCr primitives, kPlaneCr for the YCrCb ones. It says nothing of the frame's order in memory.
#pragma once

#include "video/converter.h"
#include "video/pixel_loops.h"
#include "video/primitive_calls.h"

// clang-format off
#pragma pack(push, 1)

class CConvetRGB24toYUY2 final : public CConverterWith<
    PackedToPacked<imaging::ConvertBGR24ToYUY2>,
    ConverterTraits{.source = kKeyRGB24, .target = kKeyYUY2, .checksOrientation = true}> {};

// If the frames differ in kFlagOrientation, Convert returns E_INVALIDARG before the primitive is
// called.
class CConvetRGB32toYUY2 final : public CConverterWith<
    PackedToPacked<imaging::ConvertBGRA32ToYUY2>,
    ConverterTraits{.source = kKeyRGB32, .target = kKeyYUY2, .checksOrientation = true}> {};

// With checksKeys false the frames may carry any key, but CheckFrames still demands a packed plane
// in both. The step returns S_OK even for missing frames, as stepNeedsFrames is off.
class CConvetYUY2toRGB32 final : public CConverterWith<
    PackedToPacked<imaging::ConvertYUY2ToBGRA32, kOpaque>,
    ConverterTraits{.source = kKeyYUY2, .target = kKeyRGB32,
                    .checksKeys = false, .checksOrientation = true, .stepResult = S_OK}> {};

// As lenient about keys as the converter to RGB32, but its step returns S_FALSE. Both values pass
// SUCCEEDED, so only a comparison with S_OK tells them apart.
class CConvetYUY2toRGB24 final : public CConverterWith<
    PackedToPacked<imaging::ConvertYUY2ToBGR24>,
    ConverterTraits{.source = kKeyYUY2, .target = kKeyRGB24, .checksKeys = false, .checksOrientation = true}> {};

// Frames whose row orders differ are let through to the mover.
class CConvetRGB24toRGB32 final : public CConverterWith<
    Rgb24ToRgb32,
    ConverterTraits{.source = kKeyRGB24, .target = kKeyRGB32}> {};

class CConvetRGB32toRGB24 final : public CConverterWith<
    Rgb32ToRgb24,
    ConverterTraits{.source = kKeyRGB32, .target = kKeyRGB24}> {};

// The primitive takes Cr before Cb, hence kPlaneCr. m_nParam2 is assigned in the constructor's
// body because it is the base class that initialises it, to 4.
class CConvetYV12toYUY2 final : public CConverterWith<
    PlanesToPacked<imaging::ConvertYCrCb420PlanesToYUY2, kPlaneCr>,
    ConverterTraits{.source = kKeyYV12, .target = kKeyYUY2, .checksOrientation = true}> {
public:
    CConvetYV12toYUY2() { m_nParam2 = 32; }
};

// The step returns E_POINTER if either frame is missing and S_OK otherwise.
class CConvetYUY2toYV12 final : public CConverterWith<
    PackedToPlanes<imaging::ConvertYUY2ToYCrCb420Planes, kPlaneCr>,
    ConverterTraits{.source = kKeyYUY2, .target = kKeyYV12, .stepNeedsFrames = true, .stepResult = S_OK}> {
    int m_nParam4 = 0;  // reserved
};

// The only way into HSI4, so a route from YUY2, for one, has to reach RGB32 first.
class CConvetRGB32toHSI final : public CConverterWith<
    Rgb32ToHsi,
    ConverterTraits{.source = kKeyRGB32, .target = kKeyHSI4}> {};

// The only way out of HSI4; other targets need a second converter from RGB32.
class CConvetHSItoRGB32 final : public CConverterWith<
    HsiToRgb32,
    ConverterTraits{.source = kKeyHSI4, .target = kKeyRGB32}> {};

// This primitive takes Cb first, so the argument is kPlaneCb, where CConvetYV12toYUY2 has kPlaneCr
// for the same source. The wrong one would exchange the two colour differences.
class CConvetYV12toRGB32 final : public CConverterWith<
    PlanesToPacked<imaging::ConvertYCbCr420PlanesToBGRA32, kPlaneCb, kOpaque>,
    ConverterTraits{.source = kKeyYV12, .target = kKeyRGB32, .stepNeedsFrames = true}> {};

class CConvetRGB32toYV12 final : public CConverterWith<
    PackedToPlanes<imaging::ConvertBGRA32ToYCrCb420Planes, kPlaneCr>,
    ConverterTraits{.source = kKeyRGB32, .target = kKeyYV12, .stepNeedsFrames = true}> {};

class CConvetYV12toRGB24 final : public CConverterWith<
    PlanesToPacked<imaging::ConvertYCbCr420PlanesToBGR24, kPlaneCb>,
    ConverterTraits{.source = kKeyYV12, .target = kKeyRGB24, .stepNeedsFrames = true}> {};

// Cr goes first here, while the way back in CConvetYV12toRGB24 has Cb first: the primitives
// differ, not the frames.
class CConvetRGB24toYV12 final : public CConverterWith<
    PackedToPlanes<imaging::ConvertBGR24ToYCrCb420Planes, kPlaneCr>,
    ConverterTraits{.source = kKeyRGB24, .target = kKeyYV12, .stepNeedsFrames = true}> {};

// No converter has I420 as its target, so this key can only be a source.
class CConvetI420toRGB32 final : public CConverterWith<
    I420ToRgb32,
    ConverterTraits{.source = kKeyI420, .target = kKeyRGB32, .stepNeedsFrames = true}> {};

// Serves as a direct route only. RGB24 leads on to YUY2, YV12 and RGB32; FindRoute reaches the
// first two through RGB32, which it tries earlier, and the third directly.
class CConvetI420toRGB24 final : public CConverterWith<
    I420ToRgb24,
    ConverterTraits{.source = kKeyI420, .target = kKeyRGB24, .stepNeedsFrames = true}> {};

#pragma pack(pop)
// clang-format on
