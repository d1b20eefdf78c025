#pragma once
// Ready-made game objects from the built-in resources: a mesh filter with the built-in mesh, a
// collider fitted to it and a mesh renderer with the built-in diffuse material. Main thread only.

namespace Tarne
{
class GameObject;

enum PrimitiveType : int
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
};

// Null, creating nothing, for a type outside 0..4. A missing built-in leaves its reference empty
// (the resource look-up reports it); a collider class the registry lacks is reported and left out.
GameObject* CreatePrimitive(int type);
} // namespace Tarne
