#pragma once

// Fills an out-parameter that the caller may have left out.
template <class Target, class Value>
void SetIfGiven(Target* out, const Value& value) {
    if (out) *out = value;
}
