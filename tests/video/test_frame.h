/*
 * Gives tests a frame with real pixels for a packed or a three-plane key. The constructor lays out
 * the planes and fills them with kUntouched; At then finds the byte for a pixel and channel, and
 * Colour and SetColour go through it. The layout follows m_key, so a later change of the public
 * m_dwSubtypeKey leaves the addressing as it was.
 */
#pragma once

#include <algorithm>
#include <deque>

#include "tests/support/guarded_buffer.h"
#include "video/frame.h"

// A frame with padded rows, each plane with a padding of its own, that ends at an inaccessible page. Channels are
// blue, green, red, alpha; Y, Cb, Cr; or lightness, hue, saturation.
class TestFrame : public CDSFVPFrame {
public:
    static constexpr BYTE kUntouched = 0x5A;

    TestFrame(DWORD key, int width, int height) : m_key(key) {
        m_dwSubtypeKey = key;
        m_Geometry.nWidth = width;
        m_Geometry.nHeight = height;
        m_rcActive = {0, 0, width, height};
        if (PixelBytes()) {
            AddPlane(0, PixelBytes(), width, height);
            return;
        }
        AddPlane(1, 1, width, height);
        const int step = ChromaStep();
        // Chroma sizes round up, so that odd edges keep a sample: with a step of 2, a 5 by 3
        // picture gets planes of 3 by 2.
        for (const int index : {2, 3}) AddPlane(index, 1, (width + step - 1) / step, (height + step - 1) / step);
    }

    BYTE& At(int x, int y, int channel) const {
        // YUY2 keeps two pixels in four bytes, Y Cb Y Cr: for x = 3, luma is byte 6, Cb byte 5 and
        // Cr byte 7.
        if (m_key == kKeyYUY2) return Row(0, y)[channel == 0 ? 2 * x : x / 2 * 4 + 2 * channel - 1];
        if (PixelBytes()) return Row(0, y)[PixelBytes() * x + channel];
        const int step = channel == 0 ? 1 : ChromaStep();
        return Row(1 + channel, y / step)[x / step];
    }

    Bytes Colour(int x, int y) const { return {At(x, y, 0), At(x, y, 1), At(x, y, 2)}; }

    void SetColour(int x, int y, const Bytes& colour) {
        for (int channel = 0; channel < 3; ++channel) At(x, y, channel) = colour[channel];
    }

    void FillWithNoise() {
        for (const auto& plane : m_memory) std::ranges::copy(Noise(plane.size(), plane.size()), plane.data());
    }

    // All planes, padding included.
    Bytes Content() const {
        Bytes all;
        for (const auto& plane : m_memory) all.insert(all.end(), plane.data(), plane.data() + plane.size());
        return all;
    }

    bool IsUntouched() const { return Content() == Bytes(Content().size(), kUntouched); }

private:
    int PixelBytes() const { return m_key == kKeyRGB32 ? 4 : m_key == kKeyRGB24 ? 3 : m_key == kKeyYUY2 ? 2 : 0; }
    int ChromaStep() const { return m_key == kKeyHSI4 ? 1 : 2; }
    BYTE* Row(int index, int y) const { return m_Planes[index].pData + y * m_Planes[index].nStride; }

    void AddPlane(int index, int pixelBytes, int width, int height) {
        const int stride = pixelBytes * width + 5 + index;
        // The last row gets no padding. RGB24 at 4 by 3 has a stride of 17 and takes 2 * 17 + 12 =
        // 46 bytes.
        const auto& memory = m_memory.emplace_back(Bytes(stride * (height - 1) + pixelBytes * width, kUntouched));
        m_Planes[index] = {memory.data(), stride, width, height};
    }

    const DWORD m_key;
    // A deque does not move its elements as it grows at the end, so the pointers in m_Planes stay
    // valid.
    std::deque<GuardedBuffer> m_memory;
};
