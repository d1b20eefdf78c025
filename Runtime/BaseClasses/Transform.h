#pragma once
// A game object's place in the scene: local position, rotation and scale relative to the parent,
// and the parent-child links that make the scene a forest. Local values are the only stored
// truth; world values are computed by walking up the parents. The local-to-world matrix is cached
// per transform together with its transform type, and every change invalidates the cache of the
// whole subtree.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarne
{
// A transform type is a bit set: the scale classes of Matrix4x4f.h (1 uniform scale, all three
// components equal and not 1; 2 non-uniform) and this bit, set when the matrix mirrors.
inline constexpr uint32_t kOddNegativeScaleTransform = 4;

// What changed, sent with "OnTransformChanged" and passed down the hierarchy.
enum TransformChangeMask : int
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kAnimatePhysicsChanged = 0x10,
    kParentChanged = 0x20,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,
    kPoseChanged = kPositionChanged | kRotationChanged | kScaleChanged,
    kEverythingChanged = kPoseChanged | kParentChanged,
};

class Transform : public Component
{
public:
    static constexpr std::string_view kClassName = "Transform";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    using TransformComList = std::vector<ImmediatePtr<Transform>, StlAllocator<ImmediatePtr<Transform>, kMemTransform>>;

    // SetParent flags.
    static constexpr uint32_t kWorldPositionStays = 1;
    static constexpr uint32_t kAllowParentingFromPrefab = 4;

    // The supported-messages bit a transform raises for its game object.
    static constexpr uint32_t kSupportsTransformChanged = 8;

    // The matrix cache rebuilds at most this many chain entries from the stack (the transform and
    // 30 ancestors); deeper chains take the uncached walk for the entry above them.
    static constexpr int kMaxCachedChain = 31;

    Transform(MemLabelId memLabel, ObjectCreationMode mode);

    // Unlinks from the father and the children that are still linked, so that destroying one

    // transform on its own leaves no pointer to freed memory in its neighbours.

    ~Transform() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesChanged(uint32_t mask) override;

    TARNE_DECLARE_TRANSFERS();

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Animation writes many local values in place and then sends one change notification per
    // top-most animated transform; a written scale needs RecalculateTransformType.
    Vector3f* GetLocalPositionAddress() { return &m_LocalPosition; }
    Quaternionf* GetLocalRotationAddress() { return &m_LocalRotation; }
    Vector3f* GetLocalScaleAddress() { return &m_LocalScale; }

    // World values: walk the parents each time.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    int GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetWorldScaleLossy() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    int GetLocalToWorldWithScaleSplit(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;

    // The cached path: O(1) after the first call until something above or at this changes.
    int GetCachedLocalToWorldMatrix(Matrix4x4f& matrix);
    Matrix4x4f GetCachedLocalToWorldMatrixCopy();
    int GetWorldScaleOnlyMatrix(Matrix4x4f& matrix);

    // Changing world values.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationRaw(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationRaw(const Vector3f& position, const Quaternionf& rotation);
    // Neither invalidates the cache nor notifies: physics writes poses before a fixed step.
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    void MoveSoPointReaches(const Vector3f& target, const Vector3f& localPoint);
    void RotateAroundLocal(const Vector3f& localAxis, float radians);
    void RotateAround(const Vector3f& worldAxis, float radians);

    // Hierarchy.
    // The resolved father; null at a root. A father read from a file is linked on first use, and
    // a parent chain that loops is broken there.
    Transform* GetParent() const;
    Transform* GetRoot();
    bool IsChildOf(const Transform& other) const;
    int GetDepth() const;
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    // Null when the child cannot be loaded.
    Transform* GetChild(int index) const { return m_Children[static_cast<size_t>(index)].Resolve(); }
    TransformComList& GetChildrenInternal() { return m_Children; }
    ImmediatePtr<Transform>& GetFatherInternal() { return m_Father; }
    // False, with the state unchanged, when the change is refused.
    bool SetParent(Transform* newParent, uint32_t flags = kWorldPositionStays);
    // Erases this from the parent's children; the father link is left as it is.
    void RemoveFromParent();
    // Whether the links of this transform and its subtree agree: the father lists this once,
    // every child lists this as its father and is listed once, and no parent chain loops.
    // Entries a reader left as ids (not linked yet) are not followed; nothing is loaded.
    bool ValidateHierarchy() const;
    TransformComList::iterator FindChild(const Transform* child);
    Transform* FindChildByPath(std::string_view path);
    void SendMessageToHierarchy(const MessageIdentifier& message, MessageData& data);

    // Notifications.
    void SendTransformChanged(int mask);
    // What SendTransformChanged does to each child of this transform and its subtree when no
    // transform there takes a message, for a worker thread that alone touches them: false as soon
    // as a transform wants "OnTransformChanged" or a link read from a file would have to be
    // resolved; the notification is then left to SendTransformChanged on the main thread (the
    // flags set so far are the ones it sets too).
    bool MarkChildrenChangedWithoutMessages();
    // For a writer about to mark this transform's hierarchy: asks for the line of the flags and
    // links the marking reads and writes, then (once that line has come) for the child list.
    void PrefetchChangeFlags() const
    {
        __builtin_prefetch(&m_HasChanged, 1);
        __builtin_prefetch(&m_Father);
    }
    void PrefetchChildList() const
    {
        if (!m_Children.empty())
            __builtin_prefetch(m_Children.data());
    }
    void ClearCachedMatrices();
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool changed) { m_HasChanged = changed ? 1 : 0; }
    int GetInternalTransformType() const { return m_InternalTransformType; }
    void RecalculateTransformType();

private:
    Matrix4x4f CalculateLocalTransformMatrix() const;
    uint32_t CalculateLocalToWorldSlow(Matrix4x4f& matrix);
    int FixTransformType(uint32_t bits) const;
    // Stores rotation normalised (the identity when it is nearly zero) or as given.
    void AssignWorldRotation(const Quaternionf& rotation, bool normalize);
    void AssignWorldPosition(const Vector3f& position);
    void LinkFather();
    // ownChildrenOnly: only the children whose father is this transform, as SendTransformChanged's
    // walk below the first level.
    bool MarkChildrenWithoutMessages(bool ownChildrenOnly);
    // Whether the child walks may enter this child: its father is this transform.
    bool IsOwnChild(const Transform* child) const { return child != nullptr && child->GetParent() == this; }

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    // Valid only while m_HasCachedTransformMatrix is set.
    Matrix4x4f m_CachedTransformMatrix;
    // The combined type of this transform and its ancestors; valid with the matrix.
    uint8_t m_CachedTransformType = 0;
    uint8_t m_HasCachedTransformMatrix = 0;
    // Set by every change of this transform or an ancestor; never cleared by the engine.
    uint8_t m_HasChanged = 0;
    // The type of the local scale alone: 0, 1, 2 or 6.
    uint8_t m_InternalTransformType = 0;
    uint8_t m_SupportsTransformChanged = 0;
    // In order of attachment.
    TransformComList m_Children;
    // Null for a root. Mutable: linking a father read from a file resolves it.
    mutable ImmediatePtr<Transform> m_Father;
};

// Searches the active game objects (tagged first, then untagged) for an absolute path; a leading
// '/' asks for a root. Only active game objects are found.
Transform* FindActiveTransformWithPath(std::string_view path);

} // namespace Tarne
