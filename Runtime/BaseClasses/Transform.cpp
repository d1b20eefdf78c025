/*
 * Keeps a tree of local rotations, positions and scales, and works out world values by walking
 * from a transform up through its fathers. World setters convert their value to local terms
 * through the parent; the notifying ones end in SendTransformChanged, which drops the cached
 * matrices of the transform and its subtree. A father read from a file stays a tagged id until
 * GetParent links it, and that is when the chain is checked for loops. Father links and child
 * lists mirror each other: SetParent updates both sides, and CheckConsistency repairs them after
 * loading.
 */
#include "Runtime/BaseClasses/Transform.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Assertion.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/Rotations.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Below this length a rotation is taken to be no rotation at all.
constexpr float kRotationEpsilon = 1e-5f;
// Scale components at most this large count as zero when inverting.
constexpr float kScaleEpsilon = 1e-5f;
// Used for comparing scale components with each other and with 1, so a scale of 1.00005 still
// counts as no scale.
constexpr float kTransformTypeEpsilon = 1e-4f;
constexpr float kDegreesToRadians = 0.017453294f;
constexpr float kRadiansToDegrees = 57.295776f;
// Bounds the recursion of path searches: the 2001st nested call answers null.
constexpr int kMaxPathSearchDepth = 2000;
constexpr uint32_t kScaleBits = uint32_t(kUniformScaleTransform) | uint32_t(kNonUniformScaleTransform);
// A mirroring scale also carries the non-uniform bit, even when its three components are equal, so
// testing the scale bits alone catches mirrors too.
constexpr uint8_t kMirroringNonUniform = uint8_t(kNonUniformScaleTransform) | uint8_t(kOddNegativeScaleTransform);

// Depth of nested path searches; main thread only.
int s_PathSearchDepth = 0;

// Expands the quaternion into its rotation matrix and applies that to v. The formula expects a
// unit quaternion; any other length distorts the result.
Vector3f RotateVector(const Quaternionf& q, const Vector3f& v)
{
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}

// Scales to unit length, so (0, 0, 0, 2) becomes (0, 0, 0, 1). A length near zero has no usable
// direction and gives the identity instead of a division by almost nothing.
Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < kRotationEpsilon)
        return Quaternionf::identity();
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// The quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071). The axis
// must have length 1, or the result is not a unit quaternion.
Quaternionf AngleAxis(const Vector3f& unitAxis, float radians)
{
    const float s = std::sin(radians * 0.5f);
    return Quaternionf(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f));
}

// A flattened axis inverts to 0 rather than infinity: 4 gives 0.25 and 0 gives 0. Points taken
// back through such an axis land on 0 there.
float InverseSafe(float s) { return std::fabs(s) <= kScaleEpsilon ? 0.0f : 1.0f / s; }
Vector3f InverseSafe(const Vector3f& s) { return Vector3f(InverseSafe(s.x), InverseSafe(s.y), InverseSafe(s.z)); }

// R(rotation) x S(scale).
Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    // Scaling whole columns makes the scale act before the rotation, along the transform's own
    // axes.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= scale[column];
    return m;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

// What m adds to the pose (p, q): inverse(TR(p, q)) x m without translation.
Matrix4x4f ScaleOnlyPart(const Vector3f& p, const Quaternionf& q, const Matrix4x4f& m)
{
    Matrix4x4f inverseTR;
    inverseTR.SetTRInverse(p, q);
    Matrix4x4f out = Multiply(inverseTR, m);
    // The translation already sits in the pose; leaving a rest of it here would apply it twice
    // when the two parts are multiplied again.
    out.Get(0, 3) = 0.0f;
    out.Get(1, 3) = 0.0f;
    out.Get(2, 3) = 0.0f;
    return out;
}

// Types combine up a chain: scale bits accumulate, mirroring cancels in pairs.
uint32_t CombineTransformTypes(uint32_t child, uint32_t ancestor)
{
    // OR keeps any scale met on the way, while XOR tracks parity: two mirroring links cancel, a
    // third mirrors again.
    return ((child | ancestor) & kScaleBits) |
           ((child ^ ancestor) & kOddNegativeScaleTransform);
}

int FinishTransformType(uint32_t bits)
{
    // The two scale bits exclude each other in a finished type, and non-uniform wins, since one
    // such link is enough to make the whole chain non-uniform.
    if (bits & kNonUniformScaleTransform)
        bits &= ~uint32_t(kUniformScaleTransform);
    return static_cast<int>(bits);
}

void ZeroIfNotFinite(float& value)
{
    if (!std::isfinite(value))
        value = 0.0f;
}

struct PathSearchDepth
{
    // Counting in the constructor and destructor keeps the depth right on each of the search's
    // many return paths.
    PathSearchDepth() { ++s_PathSearchDepth; }
    ~PathSearchDepth() { --s_PathSearchDepth; }
    bool Exceeded() const { return s_PathSearchDepth > kMaxPathSearchDepth; }
};
} // namespace

// The scale starts at zero, not one; Reset or a read puts the working value in.
Transform::Transform(MemLabelId memLabel, ObjectCreationMode mode)
    : Component(memLabel, mode), m_LocalRotation(Quaternionf::identity()), m_LocalPosition(Vector3f::zero),
      m_LocalScale(Vector3f::zero)
{
    m_CachedTransformMatrix.SetIdentity();
}

// Serialization

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    // Stored values are read back whatever the inspector does with them.
    constexpr uint32_t kValueFlags = 0x800;
    constexpr uint32_t kChildrenFlags = kComponentLinkMetaFlags;
    constexpr uint32_t kFatherFlags = 0x10000 | kMetaFlagInternalField;
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kValueFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kValueFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kValueFlags);
    // The type is derived from the scale and not stored, so a read has to rebuild it. The other
    // visitors leave the scale's meaning alone.
    if constexpr (TransferFunction::IsReading())
        RecalculateTransformType();
    // A copy wires its own hierarchy.
    if (transfer.HasOption(TransferOptionCopy))
        return;
    transfer.Transfer(m_Children, "m_Children", kChildrenFlags);
    transfer.Transfer(m_Father, "m_Father", kFatherFlags);
}
TARNE_IMPLEMENT_TRANSFERS(Transform)

// Life cycle

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    RecalculateTransformType();
    // Dropping the own matrix here covers a transform without a game object, for which no change
    // is sent.
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kEverythingChanged);
}

void Transform::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    ClearCachedMatrices();
    // Loading modes have bit 0; reading has already recalculated the type.
    if ((awakeMode & 1) == 0)
    {
        RecalculateTransformType();
        SendTransformChanged(kPoseChanged);
    }
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    // Non-finite parts are zeroed before normalizing, because a NaN would pass the length test in
    // NormalizeSafe and spread to all four components. A rotation of (NaN, 0, 0, 0) thus ends up
    // as the identity.
    for (int i = 0; i < 4; ++i)
        ZeroIfNotFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        ZeroIfNotFinite(m_LocalPosition[i]);
        ZeroIfNotFinite(m_LocalScale[i]);
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    // Repairs the upward link: a father that does not list this transform gets it appended as its
    // last child.
    if (Transform* father = GetParent())
        if (father->FindChild(this) == father->m_Children.end())
            father->m_Children.push_back(this);

    // The index moves on only when an entry is kept, since erasing shifts the next entry into the
    // current place.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Resolve();
        if (child == nullptr)
        {
            ErrorAtLine("CheckConsistency: Transform child can't be loaded", 1298, GetInstanceID());
            m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Transform* childFather = child->GetParent();
        // The child's own father link decides who owns it; an entry that disagrees is removed from
        // this list and the child stays untouched.
        if (childFather != nullptr && childFather != this)
        {
            ErrorAtLine("CheckConsistency: Transform child has another parent", 1320, child->GetInstanceID());
            m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

uint32_t Transform::GetSupportedMessages()
{
    // Asks the game object whether anything handles the change message. SupportedMessagesChanged
    // keeps the answer as a flag, so that SendTransformChanged need not ask on each change.
    GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->WillHandleMessage(kOnTransformChanged) ? kSupportsTransformChanged : 0;
}

void Transform::SupportedMessagesChanged(uint32_t mask)
{
    m_SupportsTransformChanged = (mask & kSupportsTransformChanged) != 0 ? 1 : 0;
}

// Transform types

void Transform::RecalculateTransformType()
{
    const Vector3f& s = m_LocalScale;
    // Comparing x with y and y with z is enough to find unequal components. The sign of the
    // product tells mirroring: (-1, 1, 1) mirrors, while (-1, -1, 1) is a plain rotation in
    // disguise and does not. Equal components are then sorted into 1, negative and the rest, so
    // (2, 2, 2) is uniform and (-1, -1, -1) is mirroring and non-uniform.
    if (std::fabs(s.x - s.y) >= kTransformTypeEpsilon || std::fabs(s.y - s.z) >= kTransformTypeEpsilon)
        m_InternalTransformType = s.x * s.y * s.z < 0.0f ? kMirroringNonUniform : uint8_t(kNonUniformScaleTransform);
    else if (std::fabs(s.x - 1.0f) < kTransformTypeEpsilon)
        m_InternalTransformType = kNoScaleTransform;
    else
        m_InternalTransformType = s.x < 0.0f ? kMirroringNonUniform : uint8_t(kUniformScaleTransform);
}

int Transform::FixTransformType(uint32_t bits) const
{
    if (bits & kOddNegativeScaleTransform)
    {
        // Accumulated bits only say that some link mirrors; the parity of the chain decides.
        bool odd = false;
        // Walks the whole chain rather than trusting the gathered bits: with two mirroring links
        // the gathered bit is set, yet odd flips twice and the bit is cleared.
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
        {
            odd = odd != ((t->m_InternalTransformType & kOddNegativeScaleTransform) != 0);
            bits |= t->m_InternalTransformType & kScaleBits;
        }
        bits = odd ? bits | kOddNegativeScaleTransform : bits & ~uint32_t(kOddNegativeScaleTransform);
    }
    return FinishTransformType(bits);
}

// World values

Vector3f Transform::GetPosition() const
{
    // Each ancestor scales, then rotates, then moves the point, from the nearest up to the root. A
    // local (1, 0, 0) under a parent with scale 2, a 90 degree turn about z and position (5, 0, 0)
    // goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
    Vector3f p = m_LocalPosition;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        p = RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
    return p;
}

Quaternionf Transform::GetRotation() const
{
    // Ancestors multiply from the left, so the root's rotation is applied last. Scales are
    // ignored, including mirroring ones.
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionAndRotationWithTransformType(position, rotation);
}

int Transform::GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const
{
    // One walk gathers position, rotation and type together, in the same steps as GetPosition and
    // GetRotation. The results go into locals first and reach the arguments only at the end.
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    uint32_t type = m_InternalTransformType;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        p = RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
        q = a->m_LocalRotation * q;
        type = CombineTransformTypes(type, a->m_InternalTransformType);
    }
    position = p;
    rotation = q;
    return FinishTransformType(type);
}

Transform::~Transform()
{
    // Only resolved links can point at this object; an entry still holding a tagged id names
    // an object that was never linked in memory.
    if (!m_Father.IsTaggedID() && m_Father.GetRawWord() != 0)
    {
        Transform* father = reinterpret_cast<Transform*>(m_Father.GetRawWord());
        // The father must forget this object before it goes away, or its child list would keep a
        // dangling pointer.
        const TransformComList::iterator listed = father->FindChild(this);
        if (listed != father->m_Children.end())
            father->m_Children.erase(listed);
    }
    for (ImmediatePtr<Transform>& entry : m_Children)
    {
        if (entry.IsTaggedID() || entry.GetRawWord() == 0)
            continue;
        Transform* child = reinterpret_cast<Transform*>(entry.GetRawWord());
        // Only a child whose father link really points here is detached; one that merely remains
        // listed keeps its actual father.
        if (child->m_Father.GetRawWord() == reinterpret_cast<uintptr_t>(this))
            child->m_Father = nullptr;
    }
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    // Starts at this transform itself, unlike GetPosition, because the point is given in this
    // transform's own space.
    Vector3f p = point;
    for (const Transform* a = this; a != nullptr; a = a->GetParent())
        p = RotateVector(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const Transform* parent = GetParent();
    // Recurses to the root first, so the point is brought down one level at a time, undoing each
    // step in reverse order: subtract the position, turn back, divide by the scale. In the example
    // of GetPosition, (5, 2, 0) becomes (0, 2, 0), then (2, 0, 0), then (1, 0, 0).
    Vector3f p = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    p = RotateVector(Conjugate(m_LocalRotation), p - m_LocalPosition);
    // The type stands in for comparing the scale with 1, which is why each change of m_LocalScale
    // has to be followed by RecalculateTransformType.
    if (m_InternalTransformType != kNoScaleTransform)
        p = Scale(p, InverseSafe(m_LocalScale));
    return p;
}

// Directions take the rotation only: neither position nor scale affects them, so their length is
// kept.
Vector3f Transform::TransformDirection(const Vector3f& direction) const { return RotateVector(GetRotation(), direction); }

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVector(Conjugate(GetRotation()), direction);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    // Multiplies full matrices down from the root, so the skew that arises from a rotated child
    // under a non-uniform scale is preserved.
    const Matrix3x3f local = RotationAndScale(m_LocalRotation, m_LocalScale);
    const Transform* parent = GetParent();
    if (parent == nullptr)
        return local;
    Matrix3x3f world = parent->GetWorldRotationAndScale();
    world *= local;
    return world;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f m;
    // Taking the world rotation off the combined matrix from the left leaves the scale, with any
    // skew in the cells off the diagonal.
    QuaternionToMatrix3x3(Conjugate(GetRotation()), m);
    m *= GetWorldRotationAndScale();
    return m;
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    // Reading only the diagonal discards the skew, hence lossy: the three numbers describe the
    // world scale exactly only when the other cells are zero.
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    return m.SetTR(p, q);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    return m.SetTRInverse(p, q);
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    // Builds the inverse in reverse order: the parent's inverse acts on the point first, then this
    // transform's inverse pose, then its inverse scale.
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_InternalTransformType != kNoScaleTransform)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseSafe(m_LocalScale));
        m = Multiply(inverseScale, m);
    }
    if (const Transform* parent = GetParent())
        m = Multiply(m, parent->GetWorldToLocalMatrix());
    return m;
}

Matrix4x4f Transform::CalculateLocalTransformMatrix() const
{
    Matrix4x4f m;
    if (m_InternalTransformType == kNoScaleTransform)
        m.SetTR(m_LocalPosition, m_LocalRotation);
    else
        m.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m;
}

int Transform::GetLocalToWorldWithScaleSplit(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    // Walks up with full matrices while multiplying the x scales alongside; the x product stands
    // for the whole scale only while every link is uniform.
    matrix = CalculateLocalTransformMatrix();
    uniformScale = m_LocalScale.x;
    uint32_t type = m_InternalTransformType;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        matrix = Multiply(a->CalculateLocalTransformMatrix(), matrix);
        uniformScale *= a->m_LocalScale.x;
        type = CombineTransformTypes(type, a->m_InternalTransformType);
    }
    const int finished = FinishTransformType(type);
    // For a non-uniform chain the result is split: matrix keeps rotation and translation,
    // scaleMatrix takes scale and skew, and matrix x scaleMatrix gives back the full transform.
    // Otherwise matrix stays whole, scaleMatrix is the identity and uniformScale reports the
    // factor, such as 6 for links of 2 and 3.
    if (finished & kNonUniformScaleTransform)
    {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        // Has to come before SetTR below, which overwrites the full matrix this reads.
        scaleMatrix = ScaleOnlyPart(p, q, matrix);
        matrix.SetTR(p, q);
        uniformScale = 1.0f;
    }
    else
    {
        scaleMatrix.SetIdentity();
    }
    return finished;
}

// The cached matrix

int Transform::GetCachedLocalToWorldMatrix(Matrix4x4f& matrix)
{
    // The flag alone vouches for the matrix, so whatever changes a pose or a parent has to clear
    // it here and in the whole subtree.
    if (m_HasCachedTransformMatrix)
    {
        matrix = m_CachedTransformMatrix;
        return m_CachedTransformType;
    }

    // The invalid part of the chain, bottom-up, on the stack.
    Transform* chain[kMaxCachedChain];
    int count = 0;
    Transform* anchor = nullptr;
    uint32_t bits = 0;
    // Climbs until it reaches the root, an ancestor with a valid matrix, or the end of the array.
    // In the last case the next parent is computed by the slow walk and serves as anchor, so
    // chains of any length work with a fixed array.
    for (Transform* t = this;;)
    {
        chain[count++] = t;
        Transform* parent = t->GetParent();
        if (parent == nullptr)
            break;
        if (parent->m_HasCachedTransformMatrix)
        {
            anchor = parent;
            break;
        }
        if (count == kMaxCachedChain)
        {
            anchor = parent;
            bits = parent->CalculateLocalToWorldSlow(parent->m_CachedTransformMatrix);
            break;
        }
        t = parent;
    }

    // Goes back down from the topmost gathered transform, so each matrix needs just one
    // multiplication with the one above it. Every transform on the way is left cached, which makes
    // later calls for siblings short.
    for (int i = count - 1; i >= 0; --i)
    {
        Transform& t = *chain[i];
        const uint32_t localType = t.m_InternalTransformType;
        const Matrix4x4f local = t.CalculateLocalTransformMatrix();
        if (anchor != nullptr)
        {
            MultiplyMatrices4x4(anchor->m_CachedTransformMatrix, local, t.m_CachedTransformMatrix);
            // These bits only accumulate; FixTransformType settles the mirroring for each
            // transform, as OR cannot show that two mirrors cancel.
            bits |= localType | anchor->m_CachedTransformType;
        }
        else
        {
            t.m_CachedTransformMatrix = local;
            bits |= localType;
        }
        t.m_CachedTransformType = static_cast<uint8_t>(t.FixTransformType(bits));
        t.m_HasCachedTransformMatrix = 1;
        anchor = &t;
    }
    matrix = m_CachedTransformMatrix;
    return m_CachedTransformType;
}

// Computes the matrix without an array, multiplying upwards until a cached ancestor or the root.
// It returns the accumulated bits for the caller to continue with, while the type it caches is the
// settled one.
uint32_t Transform::CalculateLocalToWorldSlow(Matrix4x4f& out)
{
    Matrix4x4f matrix = CalculateLocalTransformMatrix();
    uint32_t bits = m_InternalTransformType;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        if (a->m_HasCachedTransformMatrix)
        {
            matrix = Multiply(a->m_CachedTransformMatrix, matrix);
            bits |= a->m_CachedTransformType;
            break;
        }
        matrix = Multiply(a->CalculateLocalTransformMatrix(), matrix);
        bits |= a->m_InternalTransformType;
    }
    out = matrix;
    m_CachedTransformType = static_cast<uint8_t>(FixTransformType(bits));
    // Marks the own cache as valid, which holds only because the caller passes this transform's
    // m_CachedTransformMatrix as out. The ancestors passed on the way stay uncached.
    m_HasCachedTransformMatrix = 1;
    return bits;
}

Matrix4x4f Transform::GetCachedLocalToWorldMatrixCopy()
{
    Matrix4x4f m;
    GetCachedLocalToWorldMatrix(m);
    return m;
}

int Transform::GetWorldScaleOnlyMatrix(Matrix4x4f& matrix)
{
    Matrix4x4f cached;
    const int type = GetCachedLocalToWorldMatrix(cached);
    // Without a scale bit the matrix is a pure pose and the rest would be the identity, so the
    // inverse is not computed.
    if (type & kScaleBits)
    {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        matrix = ScaleOnlyPart(p, q, cached);
    }
    else
    {
        matrix.SetIdentity();
    }
    return type;
}

// Changing local values

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    // The world getters and the conjugates used as inverses rely on unit rotations, so the length
    // is corrected on the way in.
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return Quaternionf::ToEulerAngles(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // Must precede the notification, since receivers may ask for matrices and those choose their
    // path by the type.
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    // Sets all three values before one notification, so receivers do not see a half-changed pose.
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

// Changing world values

void Transform::AssignWorldPosition(const Vector3f& position)
{
    const Transform* parent = GetParent();
    // Only stores the value; the callers send the notification. Along an axis the parent's chain
    // scales to zero, the position becomes 0, as no local value could reach the target.
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::AssignWorldRotation(const Quaternionf& rotation, bool normalize)
{
    const Transform* parent = GetParent();
    // Solves parent x local = rotation for local. The conjugate is the inverse only for a unit
    // quaternion.
    const Quaternionf local = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = normalize ? NormalizeSafe(local) : local;
}

void Transform::SetPosition(const Vector3f& position)
{
    AssignWorldPosition(position);
    SendTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    AssignWorldRotation(rotation, true);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetRotationRaw(const Quaternionf& rotation)
{
    // Stores the product as it comes, so the length of the given quaternion survives in the local
    // rotation.
    AssignWorldRotation(rotation, false);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Position and rotation can be assigned in either order, because both conversions depend on
    // the parent chain alone.
    AssignWorldPosition(position);
    AssignWorldRotation(rotation, true);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationRaw(const Vector3f& position, const Quaternionf& rotation)
{
    AssignWorldPosition(position);
    AssignWorldRotation(rotation, false);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    // Sends nothing and leaves the cached matrices and the changed flag as they are; the caller
    // has to take care of both for this transform and its children.
    AssignWorldPosition(position);
    AssignWorldRotation(rotation, true);
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    // With the scale set to one, the world matrix holds just the parent chain and the own
    // rotation. Its inverse times the wanted matrix leaves the missing scale: under a parent of
    // scale 2, a wanted 6 gives 3. The rotation therefore has to be final before this call, and
    // skew off the diagonal is lost.
    m_LocalScale = Vector3f::one;
    Matrix3x3f m = GetWorldRotationAndScale();
    m.Invert();
    m *= worldRotationAndScale;
    m_LocalScale = Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::MoveSoPointReaches(const Vector3f& target, const Vector3f& localPoint)
{
    // Shifts by the gap between the target and where the point is now: with the transform at x 1,
    // the point at x 3 and the target at x 10, it moves by 7 to x 8.
    SetPosition(GetPosition() + (target - TransformPoint(localPoint)));
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float radians)
{
    // An axis this short has no reliable direction to normalize. The test is on the squared
    // length, so it cuts off at a length of about 0.0032.
    if (SqrMagnitude(localAxis) <= kRotationEpsilon)
        return;
    // The turn multiplies from the left, so the axis is read in the parent's space, not in the
    // transform's own turned axes.
    m_LocalRotation = NormalizeSafe(AngleAxis(Normalize(localAxis), radians) * m_LocalRotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    // The world axis is brought into the transform's own space and the turn multiplied from the
    // right, which equals turning the world rotation about the original axis whatever the parents
    // do.
    const Vector3f localAxis = InverseTransformDirection(worldAxis);
    if (SqrMagnitude(localAxis) <= kRotationEpsilon)
        return;
    m_LocalRotation = NormalizeSafe(m_LocalRotation * AngleAxis(Normalize(localAxis), radians));
    SendTransformChanged(kRotationChanged);
}

// Hierarchy

Transform* Transform::GetParent() const
{
    // While the father is a tagged id the chain has not been checked, so it is linked and cleared
    // of loops before anyone walks it. Without this the upward walks in this class might never
    // end.
    if (m_Father.IsTaggedID())
        const_cast<Transform*>(this)->LinkFather();
    return m_Father.Resolve();
}

void Transform::LinkFather()
{
    // Fathers are resolved directly here so that linking does not recurse. A file can make the
    // chain loop; walking it with two cursors finds a transform on the loop whatever the length.
    auto up = [](const Transform* t) { return t->m_Father.Resolve(); };
    const Transform* slow = this;
    const Transform* fast = this;
    for (;;)
    {
        // The fast cursor takes two steps for each one of the slow cursor, and reaching null
        // proves that the chain ends. In a loop A, B, C started at A, the slow one visits B, C, A
        // and the fast one C, B, A, so they meet at A.
        fast = up(fast);
        if (fast == nullptr)
            return;
        fast = up(fast);
        if (fast == nullptr)
            return;
        slow = up(slow);
        if (slow == fast)
            break;
    }
    // The meeting point lies on the loop, so cutting its father link opens it. It need not be this
    // transform, which may only lead into the loop.
    Transform& member = const_cast<Transform&>(*slow);
    Transform* father = up(&member);
    ErrorAtLine(Format("The parent chain of transform '%s' loops back to itself. Detaching it from its parent.",
                       member.GetName()),
                __LINE__, member.GetInstanceID());
    // Both sides of the link are removed, or the father would still list a child that no longer
    // names it.
    const TransformComList::iterator listed = father->FindChild(&member);
    if (listed != father->m_Children.end())
        father->m_Children.erase(listed);
    member.m_Father = nullptr;
}

Transform* Transform::GetRoot()
{
    Transform* t = this;
    while (Transform* parent = t->GetParent())
        t = parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const
{
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == &other)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    // A root has depth 0.
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

Transform::TransformComList::iterator Transform::FindChild(const Transform* child)
{
    // Compared without resolving: an entry may still hold the id a reader stored.
    const uintptr_t word = reinterpret_cast<uintptr_t>(child);
    // Null matches an empty entry through the word 0.
    const int id = child != nullptr ? child->GetInstanceID() : 0;
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it)
        if (it->GetRawWord() == word || (it->IsTaggedID() && it->GetInstanceID() == id))
            return it;
    return m_Children.end();
}

void Transform::RemoveFromParent()
{
    // Takes this transform out of the parent's list only. m_Father keeps its value, so the caller
    // has to overwrite it next.
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    TransformComList& siblings = parent->m_Children;
    // The last child is removed without a search, so taking children off from the back stays cheap
    // however many there are.
    if (!siblings.empty() && siblings.back().GetRawWord() == reinterpret_cast<uintptr_t>(this))
    {
        siblings.pop_back();
        return;
    }
    const TransformComList::iterator it = parent->FindChild(this);
    if (it != siblings.end())
        siblings.erase(it);
}

bool Transform::ValidateHierarchy() const
{
    // Links in memory only: a tagged id has not been linked and answers null here.
    const auto linked = [](const ImmediatePtr<Transform>& entry) -> const Transform* {
        return entry.IsTaggedID() ? nullptr : reinterpret_cast<const Transform*>(entry.GetRawWord());
    };
    const auto listedOnce = [](const Transform& father, const Transform* child) {
        return std::count_if(father.m_Children.begin(), father.m_Children.end(), [child](const auto& entry) {
                   return entry.GetRawWord() == reinterpret_cast<uintptr_t>(child);
               }) == 1;
    };
    // The loop test has to come before the walk down, which would not end if this transform were
    // part of a loop.
    for (const Transform *slow = this, *fast = this;;)
    {
        if ((fast = linked(fast->m_Father)) == nullptr || (fast = linked(fast->m_Father)) == nullptr)
            break;
        slow = linked(slow->m_Father);
        if (slow == fast)
            return false;
    }
    if (const Transform* father = linked(m_Father); father != nullptr && !listedOnce(*father, this))
        return false;
    // Each transform below has exactly one father, so the walk meets each once.
    std::vector<const Transform*> pending{this};
    while (!pending.empty())
    {
        const Transform* t = pending.back();
        pending.pop_back();
        for (const ImmediatePtr<Transform>& entry : t->m_Children)
        {
            if (entry.IsTaggedID())
                continue;
            const Transform* child = linked(entry);
            // Both directions must agree: the child names t as its father, and t lists it exactly
            // once.
            if (child == nullptr || linked(child->m_Father) != t || !listedOnce(*t, child))
                return false;
            pending.push_back(child);
        }
    }
    return true;
}

bool Transform::SetParent(Transform* newParent, uint32_t flags)
{
    // All refusals come before the first change, so a false result leaves the hierarchy as it was.
    GameObject* go = GetGameObjectPtr();
    GameObject* newGO = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    if ((go != nullptr && go->IsDestroying()) || (newGO != nullptr && newGO->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldGO = oldParent != nullptr ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldGO != nullptr && oldGO->IsActivationInProgress()) || (newGO != nullptr && newGO->IsActivationInProgress()))
    {
        ErrorAtLine("Cannot change GameObject hierarchy while activating or deactivating the parent.", 246,
                    GetInstanceID());
        return false;
    }

    // Refuses a new parent that is this transform or lies below it, as either would close a loop.
    // A null parent skips the walk and makes this a root.
    for (const Transform* t = newParent; t != nullptr; t = t->GetParent())
        if (t == this)
            return false;

    if ((flags & kAllowParentingFromPrefab) == 0 && (IsPrefab() || (newParent != nullptr && newParent->IsPrefab())))
    {
        ErrorAtLine("Setting the parent of a transform which resides in a prefab is disabled to prevent data corruption.",
                    263);
        return false;
    }

    // World values are read while the old links stand; after relinking, the same local values
    // would give a different world pose.
    const Vector3f worldPosition = GetPosition();
    const Quaternionf worldRotation = GetRotation();
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    // RemoveFromParent finds the list through m_Father, so it must run before m_Father is
    // replaced.
    if (oldParent != nullptr)
        RemoveFromParent();
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;

    int mask = kEverythingChanged;
    if (flags & kWorldPositionStays)
    {
        // Rotation goes before scale, because SetWorldRotationAndScale works the scale out from
        // the rotation already in place. These setters send their own changes, so only the parent
        // change is left for the mask. Without the flag the local values stay and the world pose
        // follows the new parent.
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        SetWorldRotationAndScale(worldRotationAndScale);
        mask = kParentChanged;
    }
    SendTransformChanged(mask);
    // Receivers of the change may have asked for matrices in the middle of the walk; clearing
    // again makes the whole subtree start afresh.
    ClearCachedMatrices();
    TARNE_ASSERT(ValidateHierarchy());
    return true;
}

Transform* Transform::FindChildByPath(std::string_view path)
{
    const PathSearchDepth depth;
    if (depth.Exceeded())
        return nullptr;

    // Parent steps are handled wherever they start the remaining path, so "Arm/../Leg" goes to the
    // child Arm, back up here, and then to Leg. At a root the step gives null.
    if (path == "..")
        return GetParent();
    if (path.starts_with("../"))
    {
        Transform* parent = GetParent();
        return parent != nullptr ? parent->FindChildByPath(path.substr(3)) : nullptr;
    }
    // A leading slash leaves this transform behind and searches from the roots of the active
    // objects.
    if (path.starts_with('/'))
        return FindActiveTransformWithPath(path);

    // Splits off the first name: "Arm/Hand" looks for a child Arm and passes "Hand" on to it.
    // Without a slash, npos makes the segment the whole path and the first child of that name is
    // the answer.
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i].Resolve();
        if (child == nullptr || std::string_view(child->GetName()) != segment)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Equally named siblings are tried in order.
        if (Transform* found = child->FindChildByPath(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

namespace
{
Transform* FindTransformWithPathInGameObject(std::string_view path, GameObject& go, bool rooted)
{
    const std::string_view name = go.GetName();
    if (!path.starts_with(name))
        return nullptr;
    Transform* transform = dynamic_pptr_cast<Transform>(go.QueryComponentByClassID(Transform::kClassID));
    // A rooted path accepts only objects without a parent; otherwise the path may begin at any
    // active object in the tree.
    if (transform == nullptr || (rooted && transform->GetParent() != nullptr))
        return nullptr;
    std::string_view rest = path.substr(name.size());
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    if (rest.empty())
        return go.IsActiveInHierarchy() ? transform : nullptr;
    Transform* found = transform->FindChildByPath(rest);
    // Children are searched without regard to activity, so the end of the path is tested here.
    if (found == nullptr || found->GetGameObjectPtr() == nullptr || !found->GetGameObjectPtr()->IsActiveInHierarchy())
        return nullptr;
    return found;
}
} // namespace

Transform* FindActiveTransformWithPath(std::string_view path)
{
    const bool rooted = path.starts_with('/');
    if (rooted)
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    Transform* found = nullptr;
    // Tagged objects are searched before untagged ones, so when both hold a match the tagged one
    // wins.
    for (int list : {kTaggedActiveGameObjects, kUntaggedActiveGameObjects})
    {
        GetActiveGameObjects(list).ForEach([&](GameObject& go) {
            // ForEach runs on to the end of the list, so this test keeps the first match from
            // being replaced.
            if (found == nullptr)
                found = FindTransformWithPathInGameObject(path, go, rooted);
        });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void Transform::SendMessageToHierarchy(const MessageIdentifier& message, MessageData& data)
{
    // The own object receives the message before its children. The children are then walked by
    // index with the size read each time, as a receiver may change the list.
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessage(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Resolve(); IsOwnChild(child))
            child->SendMessageToHierarchy(message, data);
}

// Notifications

void Transform::SendTransformChanged(int mask)
{
    // The matrix is dropped before any message goes out, so a receiver that asks for it gets one
    // built from the new values.
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    // A parent change needs the game object even when nothing listens, because its activation
    // depends on the parents and is applied again below.
    if (m_SupportsTransformChanged || (mask & kParentChanged))
    {
        GameObject* go = GetGameObjectPtr();
        if (m_SupportsTransformChanged && go != nullptr)
        {
            MessageData data;
            data.SetInt(mask);
            go->SendMessage(kOnTransformChanged, data);
        }
        if ((mask & kParentChanged) && go != nullptr)
            go->ReapplyActivation();
    }
    // Receivers may change the hierarchy: the size is read again each step.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Resolve(); IsOwnChild(child))
            child->SendTransformChanged(mask | kPositionChanged);
}

bool Transform::MarkChildrenChangedWithoutMessages()
{
    // The first level takes every resolved child listed here; deeper levels take only those whose
    // father link agrees.
    return MarkChildrenWithoutMessages(false);
}

bool Transform::MarkChildrenWithoutMessages(bool ownChildrenOnly)
{
    // Does the marking of SendTransformChanged without its messages, and gives up with false at a
    // child that wants the message or a link still held as an id. Children marked before that
    // point stay marked, and this transform itself is not touched.
    for (const ImmediatePtr<Transform>& entry : m_Children)
    {
        if (entry.IsTaggedID())
            return false;
        Transform* child = entry.Resolve();
        if (child == nullptr)
            continue;
        if (ownChildrenOnly)
        {
            if (child->m_Father.IsTaggedID())
                return false;
            // An untagged father is its own pointer: IsOwnChild without the call.
            if (child->m_Father.GetRawWord() != reinterpret_cast<uintptr_t>(this))
                continue;
        }
        if (child->m_SupportsTransformChanged)
            return false;
        child->m_HasCachedTransformMatrix = 0;
        child->m_HasChanged = 1;
        if (!child->MarkChildrenWithoutMessages(true))
            return false;
    }
    return true;
}

void Transform::ClearCachedMatrices()
{
    // Goes through the whole subtree without stopping at a transform that has no matrix:
    // CalculateLocalToWorldSlow can cache one whose ancestors are uncached, so a stale matrix may
    // lie further down.
    m_HasCachedTransformMatrix = 0;
    m_HasChanged = 1;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Resolve(); IsOwnChild(child))
            child->ClearCachedMatrices();
}
} // namespace Tarne
