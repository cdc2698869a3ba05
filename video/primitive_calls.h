// Hands a pair of frames to an imaging primitive. Any status but success, a warning too, becomes E_FAIL.
#pragma once

#include "imaging/imaging.h"
#include "video/frame.h"

inline constexpr uint8_t kOpaque = 255;

// Luma and then the two chroma planes, in the order that a primitive wants them.
struct PlaneTriple {
    PlaneTriple(const CDSFVPFrame* frame, PlaneId firstChroma) {
        const PlaneId ids[] = {kPlaneY, firstChroma, firstChroma == kPlaneCb ? kPlaneCr : kPlaneCb};
        for (size_t i = 0; i < std::size(ids); ++i) {
            pointers[i] = GetPlanePointer(frame, ids[i]);
            strides[i] = GetPlaneStride(frame, ids[i]);
        }
    }

    BYTE* pointers[3];
    int strides[3];
};

inline HRESULT HResultFromStatus(imaging::Status status) { return status == imaging::kOk ? S_OK : E_FAIL; }

template <auto kPrimitive, auto... kAlpha>
HRESULT PackedToPacked(const CDSFVPFrame* source, CDSFVPFrame* target) {
    const auto [width, height] = GetAbsolutePackedSize(source);
    return HResultFromStatus(kPrimitive(GetPlanePointer(source, kPlanePacked), GetPlaneStride(source, kPlanePacked),
                                        GetPlanePointer(target, kPlanePacked), GetPlaneStride(target, kPlanePacked),
                                        {width, height}, kAlpha...));
}

template <auto kPrimitive, PlaneId kFirstChroma, auto... kAlpha>
HRESULT PlanesToPacked(const CDSFVPFrame* source, CDSFVPFrame* target) {
    const PlaneTriple planes(source, kFirstChroma);
    return HResultFromStatus(kPrimitive(planes.pointers, planes.strides, GetPlanePointer(target, kPlanePacked),
                                        GetPlaneStride(target, kPlanePacked), {source->GetWidth(), source->GetHeight()},
                                        kAlpha...));
}

template <auto kPrimitive, PlaneId kFirstChroma>
HRESULT PackedToPlanes(const CDSFVPFrame* source, CDSFVPFrame* target) {
    const PlaneTriple planes(target, kFirstChroma);
    return HResultFromStatus(kPrimitive(GetPlanePointer(source, kPlanePacked), GetPlaneStride(source, kPlanePacked),
                                        planes.pointers, planes.strides, {source->GetWidth(), source->GetHeight()}));
}
