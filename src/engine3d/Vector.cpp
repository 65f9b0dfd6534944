#include "engine3d/Vector.h"

#include <cmath>

#include "engine3d/Matrix.h"

float TVector::Length() const {
    return std::sqrt(SquaredLength());
}

TVector TVector::Normalize() const {
    const float len = Length();
    if (len == 0) return *this;
    return Divide(len);
}

TVector TVector::SetLength(float length) const {
    return Normalize().Multiply(length);
}

// Interface coordinates: yaw 0 looks along +z and grows towards -x; a positive
// pitch looks down.
float VectorYaw(float x, float y, float z) {
    return deg::ATan2(-x, z);
}

float VectorPitch(float x, float y, float z) {
    return deg::ATan2(-y, std::sqrt(x * x + z * z));
}
