#pragma once
// Conversions between rotation matrices, quaternions and Euler angles, and the rotations built
// from directions. Euler angles are radians in a Vector3f (x, y, z) meaning R = Ry(y)·Rx(x)·Rz(z):
// Z is applied first, then X, then Y.

#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
struct Matrix3x3f;

// Quaternion of a rotation matrix, normalised at the end.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);

// qY·qX·qZ from half angles; not normalised.
Quaternionf EulerToQuaternion(const Vector3f& radians);

// Euler angles of a rotation matrix, each wrapped into [-0.0001, 2π - 0.0001]. Returns false at
// the two gimbal poles (|m(1,2)| >= 0.999), where z is set to 0 and y takes the whole turn; the
// angles are written either way.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& radians);

// Orthonormal basis whose column 2 runs along forward and whose column 0 is up × forward.
// Writes the identity and returns false for a forward shorter than the vector epsilon or one
// parallel to up; returns false without writing when the basis fails the orthonormality check.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
// False (q untouched) when LookRotationToMatrix fails.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q);

// Rotation taking the direction of from onto that of to; identity when either is shorter than
// the vector epsilon.
Quaternionf FromToRotationQuaternion(const Vector3f& from, const Vector3f& to);
} // namespace Tarne
