// ITU-R BT.601 in studio range, in the fixed-point forms that every code path shares. The formats are chosen so that
// each step fits a 16-bit vector lane.
#pragma once

namespace imaging::bt601 {

constexpr int FixedPoint(double value, int fractionBits) {
    return static_cast<int>(value * (1 << fractionBits) + (value < 0 ? -0.5 : 0.5));
}

inline constexpr double kRedWeight = 0.299;
inline constexpr double kBlueWeight = 0.114;
inline constexpr double kGreenWeight = 1 - kRedWeight - kBlueWeight;
inline constexpr double kLumaRange = 219.0 / 255;
inline constexpr double kChromaRange = 224.0 / 255;
inline constexpr int kBlack = 16;
inline constexpr int kNeutral = 128;

// Blue is luma plus kBluePerCb * Cb, and red is luma plus kRedPerCr * Cr.
inline constexpr double kBluePerCb = 2 * (1 - kBlueWeight) / kChromaRange;
inline constexpr double kRedPerCr = 2 * (1 - kRedWeight) / kChromaRange;

// RGB to luma: a sum with byte-sized weights in nearly the right proportions, then one scaling for all of them.
inline constexpr int kLumaFromBlue = 19;
inline constexpr int kLumaFromGreen = 98;
inline constexpr int kLumaFromRed = 50;
inline constexpr double kLumaPerUnit = kLumaRange / (kLumaFromBlue + kLumaFromGreen + kLumaFromRed);
inline constexpr int kLumaScaleBits = 16;
inline constexpr int kLumaScale = FixedPoint(kLumaPerUnit, kLumaScaleBits);
inline constexpr int kLumaBias = FixedPoint((kBlack + 0.5) * (1 << kLumaScaleBits) / kLumaScale, 0);

// RGB to chroma, from (blue - green) and (red - green), which keeps grey exactly neutral. The differences are first
// amplified to fill a word; the factors have 15 bits of fraction and give a level with kChromaBits.
inline constexpr int kDifferenceGain = 127;
inline constexpr int kChromaBits = 8;
constexpr int ChromaFactor(double weight) { return FixedPoint(weight / kDifferenceGain, kChromaBits + 15); }
inline constexpr int kCbFromBlue = ChromaFactor((1 - kBlueWeight) / kBluePerCb);
inline constexpr int kCbFromRed = ChromaFactor(-kRedWeight / kBluePerCb);
inline constexpr int kCrFromBlue = ChromaFactor(-kBlueWeight / kRedPerCr);
inline constexpr int kCrFromRed = ChromaFactor((1 - kRedWeight) / kRedPerCr);
inline constexpr int kChromaBias = FixedPoint(kNeutral + 0.5, kChromaBits);

// YCbCr to RGB, giving levels with kRgbBits of fraction. The luma factor has 8 bits more; green's are subtracted.
inline constexpr int kRgbBits = 6;
inline constexpr int kRgbFromLuma = FixedPoint(1 / kLumaRange, kRgbBits + 8);
inline constexpr int kBlueFromCb = FixedPoint(kBluePerCb, kRgbBits);
inline constexpr int kGreenFromCb = FixedPoint(kBluePerCb * kBlueWeight / kGreenWeight, kRgbBits);
inline constexpr int kGreenFromCr = FixedPoint(kRedPerCr * kRedWeight / kGreenWeight, kRgbBits);
inline constexpr int kRedFromCr = FixedPoint(kRedPerCr, kRgbBits);
inline constexpr int kRgbBias = FixedPoint(0.5 - kBlack / kLumaRange, kRgbBits);

}  // namespace imaging::bt601
