// Times the video library's own pixel loops against a memcpy that reads and writes as many bytes in all.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/timing.h"
#include "video/converters.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPixels = kWidth * kHeight;
// An odd count, so the median is a real middle sample: the 11th of 21.
constexpr int kRounds = 21;

// The planes point into the frame's own memory, so a copied frame would still point into the
// original's.
struct NoiseFrame : CDSFVPFrame {
    explicit NoiseFrame(DWORD key) {
        m_dwSubtypeKey = key;
        m_rcActive = {0, 0, kWidth, kHeight};
        // Packed RGB sits in plane 0; the other formats start at plane 1.
        if (key == kKeyRGB24 || key == kKeyRGB32) {
            AddPlane(0, GetBitsPerPixel(key) / 8, 1);
            return;
        }
        AddPlane(1, 1, 1);
        // I420 halves both chroma sides, for 1.5 bytes a pixel in all. Other keys get three full
        // planes, 3 bytes a pixel.
        for (const int chroma : {2, 3}) AddPlane(chroma, 1, key == kKeyI420 ? 2 : 1);
    }

    void AddPlane(int index, int pixelBytes, int subsampling) {
        const int width = kWidth / subsampling;
        const int height = kHeight / subsampling;
        m_Planes[index] = {memory.data() + bytesUsed, pixelBytes * width, width, height};
        bytesUsed += pixelBytes * width * height;
    }

    // Sized for RGB32, the largest layout here; AddPlane does not check the limit. Both members
    // are initialised before the constructor's body calls AddPlane.
    std::vector<uint8_t> memory = bench::Noise(4 * kPixels);
    size_t bytesUsed = 0;
};

void Run(const char* name, const CDSFVPBaseColorSpaceConverter& converter) {
    const NoiseFrame source(converter.SourceKey());
    NoiseFrame target(converter.TargetKey());
    const auto convert = [&] {
        if (converter.Convert(&source, &target) != S_OK) std::abort();
    };
    const auto copy = [&] {
        // RGB32 to RGB24 reads 4 bytes and writes 3 per pixel, so this copies 3.5 per pixel.
        std::memcpy(target.memory.data(), source.memory.data(), (source.bytesUsed + target.bytesUsed) / 2);
    };
    const auto times = bench::MedianMicroseconds({convert, copy}, kRounds);
    // The last column is loop time over memcpy time, so lower is better.
    std::printf("%-20s %9.0f %10.0f %13.1f\n", name, times[0], times[1], times[0] / times[1]);
}

}  // namespace

int main() {
    std::printf("%-20s %9s %10s %13s\n", "own loops, 1920x1080", "loop us", "memcpy us", "times memcpy");
    Run("RGB32 to RGB24", CConvetRGB32toRGB24());
    Run("RGB24 to RGB32", CConvetRGB24toRGB32());
    Run("RGB32 to HSI4", CConvetRGB32toHSI());
    Run("HSI4 to RGB32", CConvetHSItoRGB32());
    Run("I420 to RGB32", CConvetI420toRGB32());
    Run("I420 to RGB24", CConvetI420toRGB24());
}
