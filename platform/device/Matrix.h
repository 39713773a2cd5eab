// 4x4 matrices in row order for row vectors: a point is [x y z 1] * M, so a translation sits
// in the fourth row. Products read left to right in the order transforms apply.
#pragma once

namespace aseview::device {

struct Matrix4 {
    float m[4][4];
};

struct Vector3 {
    float x, y, z;
};

Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4& first, const Matrix4& second);
// The inverse, or the identity when the matrix is singular (no finite inverse exists).
Matrix4 Inverse(const Matrix4& matrix);
// [p 1] * M with the homogeneous divide left out (the matrices this is used with are affine).
Vector3 TransformPoint(const Vector3& point, const Matrix4& matrix);
// [d 0] * M: a direction, unaffected by translation.
Vector3 TransformDirection(const Vector3& direction, const Matrix4& matrix);
// The unit vector along `v`, or the zero vector when `v` has no length.
Vector3 Normalize(const Vector3& v);
inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace aseview::device
