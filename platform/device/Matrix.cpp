// Matrix and vector helpers for the device's set-up work (done once per draw, not per vertex).
// The inverse is a plain cofactor expansion; precision is ample for view and world matrices.
#include "platform/device/Matrix.h"

#include <cmath>

namespace aseview::device {

Matrix4 IdentityMatrix() {
    Matrix4 result{};
    for (int i = 0; i < 4; ++i) {
        result.m[i][i] = 1.0f;
    }
    return result;
}

// Each entry is row `row` of `first` dotted with column `column` of `second`. With row vectors, [p
// 1] * Multiply(A, B) applies A and then B. The sum goes into a local result, so passing the same
// matrix as both arguments is allowed.
Matrix4 Multiply(const Matrix4& first, const Matrix4& second) {
    Matrix4 result{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += first.m[row][k] * second.m[k][column];
            }
            result.m[row][column] = sum;
        }
    }
    return result;
}

Matrix4 Inverse(const Matrix4& matrix) {
    // Cofactors in double precision, then divide by the determinant.
    double a[16];
    // Copied into doubles in row order, so a[4 * row + column] holds m[row][column]. For example,
    // a[13] is m[3][1], the y translation.
    for (int i = 0; i < 16; ++i) {
        a[i] = matrix.m[i / 4][i % 4];
    }
    double inv[16];
    // Each inv[i] is a signed 3x3 cofactor of the adjugate, stored in the same row order as `a`,
    // so the division at the end yields m[i / 4][i % 4] of the inverse directly.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expansion along the first row: a[0..3] times the first column of the adjugate (inv[0],
    // inv[4], inv[8], inv[12]).
    const double determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // An exactly zero determinant, or NaN or infinity from the input or from overflow, returns the
    // identity instead of dividing. A tiny but nonzero determinant still goes on to the division.
    if (determinant == 0.0 || !std::isfinite(determinant)) return IdentityMatrix();
    Matrix4 result{};
    for (int i = 0; i < 16; ++i) {
        // The division is done in double, and the result narrows to float only here.
        result.m[i / 4][i % 4] = static_cast<float>(inv[i] / determinant);
    }
    return result;
}

Vector3 TransformPoint(const Vector3& p, const Matrix4& a) {
    // Column j of the matrix gives output j, and the fourth row adds the translation; column 3 is
    // never read. With the identity plus m[3] = {5, 0, 0}, the point (1, 2, 3) maps to (6, 2, 3).
    return {p.x * a.m[0][0] + p.y * a.m[1][0] + p.z * a.m[2][0] + a.m[3][0],
            p.x * a.m[0][1] + p.y * a.m[1][1] + p.z * a.m[2][1] + a.m[3][1],
            p.x * a.m[0][2] + p.y * a.m[1][2] + p.z * a.m[2][2] + a.m[3][2]};
}

Vector3 TransformDirection(const Vector3& d, const Matrix4& a) {
    // Like TransformPoint but without the fourth row, so a translation matrix leaves (1, 2, 3)
    // unchanged.
    return {d.x * a.m[0][0] + d.y * a.m[1][0] + d.z * a.m[2][0],
            d.x * a.m[0][1] + d.y * a.m[1][1] + d.z * a.m[2][1],
            d.x * a.m[0][2] + d.y * a.m[1][2] + d.z * a.m[2][2]};
}

Vector3 Normalize(const Vector3& v) {
    const float length = std::sqrt(Dot(v, v));
    // The negated comparison also catches a NaN length. A dot product that overflows to infinity
    // likewise gives the zero vector rather than dividing by infinity.
    if (!(length > 0.0f) || !std::isfinite(length)) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace aseview::device
