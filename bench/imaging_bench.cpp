// Times the imaging primitives against libyuv, and against a memcpy that reads and writes as many bytes in all.
#include <libyuv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/timing.h"
#include "imaging/imaging.h"

namespace {

using namespace imaging;

// Width is a multiple of 4 and height is even, so the half-size chroma planes and the packed row
// sizes come out whole.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr Size kSize = {kWidth, kHeight};
constexpr int kPixels = kWidth * kHeight;
constexpr int kRounds = 401;

// Bytes from one row to the next, without padding: 5760 for BGR, 7680 for BGRA and 3840 for YUY2.
constexpr int kBgr = 3 * kWidth;
constexpr int kBgra = 4 * kWidth;
constexpr int kYuy2 = 2 * kWidth;
constexpr int kChroma = kWidth / 2;
constexpr int kPlanarStrides[] = {kWidth, kChroma, kChroma};

// Both functions return 0 on success. trafficBytes counts the bytes read plus the bytes written by
// one call, and Run sizes the memcpy from it.
struct Contest {
    const char* name;
    double trafficBytes;
    std::function<int()> ours;
    std::function<int()> libyuv;
};

// Cache-line aligned, as decoders deliver frames.
uint8_t* Aligned(std::vector<uint8_t>& bytes) { return bytes.data() + -reinterpret_cast<uintptr_t>(bytes.data()) % 64; }

// 4 bytes a pixel is the largest frame used. The extra 64 bytes leave room for Aligned, which
// moves the start by 0 to 63. These vectors must stay above the pointers below, which are
// initialised from them in order of definition, and must not be resized afterwards.
auto g_source = bench::Noise(4 * kPixels + 64);
auto g_target = bench::Noise(4 * kPixels + 64);
auto g_scratch = bench::Noise(kBgra + 64);
const uint8_t* const src = Aligned(g_source);
uint8_t* const dst = Aligned(g_target);
uint8_t* const row = Aligned(g_scratch);
// A full plane, then two of a quarter of its size: they start at 0, 2,073,600 and 2,592,000 and
// end at 3,110,400, well inside the buffer.
const uint8_t* const srcPlanes[] = {src, src + kPixels, src + kPixels * 5 / 4};
uint8_t* const dstPlanes[] = {dst, dst + kPixels, dst + kPixels * 5 / 4};

// For the conversions that libyuv lacks: two steps through one row, which stays in the first-level cache.
template <auto kFirstStep, auto kSecondStep>
int ThroughBgraRow(int srcStride, int dstStride) {
    // The results are ORed together, so a failure in one row still shows after the later rows
    // succeed.
    int status = 0;
    for (int y = 0; y < kHeight; ++y) {
        // Each call handles a single row, so the second step always reads what the first has just
        // left in the shared row.
        status |= kFirstStep(src + y * srcStride, srcStride, row, kBgra, kWidth, 1);
        status |= kSecondStep(row, kBgra, dst + y * dstStride, dstStride, kWidth, 1);
    }
    return status;
}

template <auto kConvert>
int FromPlanes(int dstStride) {
    return kConvert(srcPlanes[0], kWidth, srcPlanes[1], kChroma, srcPlanes[2], kChroma, dst, dstStride, kWidth,
                    kHeight);
}

template <auto kConvert>
int ToPlanes(int srcStride) {
    return kConvert(src, srcStride, dstPlanes[0], kWidth, dstPlanes[1], kChroma, dstPlanes[2], kChroma, kWidth,
                    kHeight);
}

// The factors are bytes read plus bytes written per pixel: BGR24 to YUY2 is 3 + 2 = 5, and planes
// to YUY2 is 1.5 + 2 = 3.5. All entries read src or its planes and write dst or its planes, so
// none changes another's input.
const Contest kConversions[] = {
    {"BGR24 to YUY2", 5.0 * kPixels, [] { return ConvertBGR24ToYUY2(src, kBgr, dst, kYuy2, kSize); },
     [] { return ThroughBgraRow<libyuv::RGB24ToARGB, libyuv::ARGBToYUY2>(kBgr, kYuy2); }},
    {"BGRA32 to YUY2", 6.0 * kPixels, [] { return ConvertBGRA32ToYUY2(src, kBgra, dst, kYuy2, kSize); },
     [] { return libyuv::ARGBToYUY2(src, kBgra, dst, kYuy2, kWidth, kHeight); }},
    {"YUY2 to BGR24", 5.0 * kPixels, [] { return ConvertYUY2ToBGR24(src, kYuy2, dst, kBgr, kSize); },
     [] { return ThroughBgraRow<libyuv::YUY2ToARGB, libyuv::ARGBToRGB24>(kYuy2, kBgr); }},
    {"YUY2 to BGRA32", 6.0 * kPixels, [] { return ConvertYUY2ToBGRA32(src, kYuy2, dst, kBgra, kSize, 255); },
     [] { return libyuv::YUY2ToARGB(src, kYuy2, dst, kBgra, kWidth, kHeight); }},
    {"planes to YUY2", 3.5 * kPixels,
     [] { return ConvertYCrCb420PlanesToYUY2(srcPlanes, kPlanarStrides, dst, kYuy2, kSize); },
     [] { return FromPlanes<libyuv::I420ToYUY2>(kYuy2); }},
    {"YUY2 to planes", 3.5 * kPixels,
     [] { return ConvertYUY2ToYCrCb420Planes(src, kYuy2, dstPlanes, kPlanarStrides, kSize); },
     [] { return ToPlanes<libyuv::YUY2ToI420>(kYuy2); }},
    {"planes to BGR24", 4.5 * kPixels,
     [] { return ConvertYCbCr420PlanesToBGR24(srcPlanes, kPlanarStrides, dst, kBgr, kSize); },
     [] { return FromPlanes<libyuv::I420ToRGB24>(kBgr); }},
    {"planes to BGRA32", 5.5 * kPixels,
     [] { return ConvertYCbCr420PlanesToBGRA32(srcPlanes, kPlanarStrides, dst, kBgra, kSize, 255); },
     [] { return FromPlanes<libyuv::I420ToARGB>(kBgra); }},
    {"BGR24 to planes", 4.5 * kPixels,
     [] { return ConvertBGR24ToYCrCb420Planes(src, kBgr, dstPlanes, kPlanarStrides, kSize); },
     [] { return ToPlanes<libyuv::RGB24ToI420>(kBgr); }},
    {"BGRA32 to planes", 5.5 * kPixels,
     [] { return ConvertBGRA32ToYCrCb420Planes(src, kBgra, dstPlanes, kPlanarStrides, kSize); },
     [] { return ToPlanes<libyuv::ARGBToI420>(kBgra); }},
};

// The lambdas copy the target size, because they outlive this call. For 160x90 the traffic is 5 *
// 4 * 14,400 = 288,000 bytes.
Contest Resize(const char* name, Size to) {
    return {name, (4 + 1) * 4.0 * to.width * to.height,  // four pixels are read for each one written
            [=] {
                // The scale factors are target over source, so 160x90 gives 1/12 both ways.
                return ResizeBGRA32(src, kSize, kBgra, {0, 0, kWidth, kHeight}, dst, 4 * to.width, to,
                                    1.0 * to.width / kWidth, 1.0 * to.height / kHeight, kBilinear);
            },
            [=] {
                return libyuv::ARGBScale(src, kBgra, kWidth, kHeight, dst, 4 * to.width, to.width, to.height,
                                         libyuv::kFilterBilinear);
            }};
}

// Prints a row of the table and returns our speed relative to libyuv.
double Run(const Contest& contest) {
    // This untimed call is the only check of the status, since the timed tasks discard their
    // results. It also touches the code and buffers before timing starts.
    if (contest.ours() != 0 || contest.libyuv() != 0) {
        std::fprintf(stderr, "%s failed\n", contest.name);
        std::exit(EXIT_FAILURE);
    }
    // Copying n bytes reads n and writes n, hence the half. The largest conversion, 6 bytes a
    // pixel, copies 3 a pixel and so stays within both buffers.
    const auto copy = [&] { std::memcpy(dst, src, static_cast<size_t>(contest.trafficBytes / 2)); };
    // The medians come back in the order of this list, whatever order the rounds ran in.
    const auto times = bench::MedianMicroseconds({contest.ours, contest.libyuv, copy}, kRounds);
    // Above 1 we are faster: 200 us against libyuv's 300 us gives 1.5.
    const double speed = times[1] / times[0];
    std::printf("%-18s %9.1f %9.1f %9.1f %9.2f\n", contest.name, times[0], times[1], times[2], speed);
    return speed;
}

}  // namespace

int main() {
    // Comes before the first contest, so its cost is in none of the timings.
    InitProcessorDispatch();
    std::printf("%-18s %9s %9s %9s %9s\n", "1920x1080", "ours us", "libyuv us", "memcpy us", "speed");

    double product = 1;
    double worst = INFINITY;
    for (const Contest& contest : kConversions) {
        const double speed = Run(contest);
        product *= speed;
        worst = std::min(worst, speed);
    }
    // The first target divides the frame by exactly 12 each way, the second by about 13.2, so
    // source and target pixels do not line up. Neither enters the geomean or the worst.
    const double evenResize = Run(Resize("resize to 160x90", {160, 90}));
    const double unevenResize = Run(Resize("resize to 146x82", {146, 82}));

    // The tenth root of the product of ten speeds. Unlike a plain average, it lets a 2.0 and a 0.5
    // cancel out to 1.0.
    std::printf("geomean %.2f worst %.2f resize %.2f\n", std::pow(product, 1.0 / std::size(kConversions)), worst,
                std::min(evenResize, unevenResize));
}
