#pragma once

#include <cstdlib>

#include "tests/support/guarded_buffer.h"

// How rows lie in memory. Between them, the layouts put a guard page before and after a first and a last row.
struct RowLayout {
    int padding = 0;
    bool bottomUp = false;
    GuardedBuffer::Edge edge = GuardedBuffer::kGuardAfter;
};

inline constexpr RowLayout kRowLayouts[] = {
    {0, false, GuardedBuffer::kGuardAfter},
    {7, false, GuardedBuffer::kGuardBefore},
    {5, true, GuardedBuffer::kGuardAfter},
    {0, true, GuardedBuffer::kGuardBefore},
};

// Rows of noise, which remember what they began as.
class TestPlane {
public:
    TestPlane(int rowBytes, int rows, RowLayout layout, unsigned seed)
        : m_stride((rowBytes + layout.padding) * (layout.bottomUp ? -1 : 1)),
          m_firstRow(layout.bottomUp ? -m_stride * (rows - 1) : 0),
          m_original(Noise(std::abs(m_stride) * (rows - 1) + rowBytes, seed)),
          m_buffer(m_original, layout.edge) {}

    int Stride() const { return m_stride; }
    uint8_t* Row(int y) const { return m_buffer.data() + m_firstRow + y * m_stride; }

    bool IsUntouchedOutside(int rowBytes, int rows) const {
        Bytes expected = m_original;
        for (int y = 0; y < rows; ++y) std::copy_n(Row(y), rowBytes, expected.begin() + (Row(y) - m_buffer.data()));
        return m_buffer.Content() == expected;
    }

private:
    int m_stride;
    int m_firstRow;
    Bytes m_original;
    GuardedBuffer m_buffer;
};
