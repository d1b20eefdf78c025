#pragma once
// What game objects need of the transform hierarchy: a game object's parent and children are those
// of its Transform component. The Transform implements this and installs it; without it every game
// object is a root without children.

namespace Tarne
{
class Component;
class GameObject;

inline constexpr int kTransformClassID = 4;

struct TransformHierarchy
{
    // The game object of the transform's parent; null at a root.
    GameObject* (*parentGameObject)(Component& transform);
    int (*childCount)(Component& transform);
    GameObject* (*childGameObject)(Component& transform, int index);
    // Adds a Transform to the game object through the component rules; null on failure.
    Component* (*addTransform)(GameObject& gameObject);
};

// Null uninstalls. The table must outlive its use.
void SetTransformHierarchy(const TransformHierarchy* hierarchy);
const TransformHierarchy* GetTransformHierarchy();
} // namespace Tarne
