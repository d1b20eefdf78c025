/*
 * Turns physics results into new managed objects for script messages. A contact report becomes a
 * Collision with its array of contact points, turned round to the view of the side that receives
 * it; a controller's hit becomes a ControllerColliderHit. Both conversions return null if a
 * managed class they need is absent, and otherwise fill the object field by field, by name.
 */
#include "Runtime/Mono/CollisionConversion.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
// The managed ContactPoint: no references, so the array takes it by copy.
struct ManagedContactPoint
{
    // The order and types of these fields must match the managed struct, because whole elements
    // are written into the managed array.
    Vector3f point;
    Vector3f normal;
    int thisColliderInstanceID;
    int otherColliderInstanceID;
};
// Two vectors of 12 bytes and two 4-byte IDs, with no padding: 12 + 12 + 4 + 4 = 32.
static_assert(sizeof(ManagedContactPoint) == 32);

// 0 stands for no object.
int InstanceIDOf(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

// Mono takes a pointer to the data for a value-type field, but the object itself for a reference
// field; callers pass value accordingly. A name the class lacks is skipped silently, so renaming a
// managed field loses its value without an error.
void SetField(MonoObject* object, MonoClass* klass, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, value);
}
} // namespace

ScriptingObjectPtr ConvertContactReportToCollision(const ContactReport& report)
{
    auto* collisionClass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonCollision));
    auto* contactClass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonContactPoint));
    if (collisionClass == nullptr || contactClass == nullptr)
        return nullptr;
    // The record describes the other member of the pair: the second side hears of the first.
    const bool second = (report.receiverSide & 1) != 0;
    // Only the lowest bit of receiverSide counts. With 1, the receiver is the second side: it
    // hears of member 0, keeps the velocity as stored and gets flipped normals. With 0 it hears of
    // member 1, gets the negated velocity and keeps the normals.
    const int other = second ? 0 : 1;
    Vector3f relativeVelocity = second ? report.relativeVelocity : -report.relativeVelocity;

    MonoDomain* domain = mono_domain_get();
    MonoArray* contacts = mono_array_new(domain, contactClass, report.contacts.size());
    for (size_t i = 0; i < report.contacts.size(); ++i)
    {
        const ContactPoint& c = report.contacts[i];
        // The collider IDs swap together with the normal, so thisCollider is on the receiver's
        // side for either receiver.
        ManagedContactPoint managed{c.point, second ? -c.normal : c.normal,
                                    InstanceIDOf(second ? c.otherCollider : c.thisCollider),
                                    InstanceIDOf(second ? c.thisCollider : c.otherCollider)};
        mono_array_set(contacts, ManagedContactPoint, i, managed);
    }
    MonoObject* collision = mono_object_new(domain, collisionClass);
    MonoObject* body = static_cast<MonoObject*>(Scripting::GetOrCreateManagedObject(report.rigidbodies[other]));
    MonoObject* collider = static_cast<MonoObject*>(Scripting::GetOrCreateManagedObject(report.colliders[other]));
    SetField(collision, collisionClass, "m_RelativeVelocity", &relativeVelocity);
    SetField(collision, collisionClass, "m_Rigidbody", body);
    SetField(collision, collisionClass, "m_Collider", collider);
    SetField(collision, collisionClass, "m_Contacts", contacts);
    return collision;
}

ScriptingObjectPtr ConvertControllerHit(Object& controller, Object* collider, const Vector3f& point,
                                        const Vector3f& normal, const Vector3f& moveDirection, float moveLength)
{
    auto* hitClass = static_cast<MonoClass*>(Scripting::GetCommonClass(kCommonControllerColliderHit));
    if (hitClass == nullptr)
        return nullptr;
    MonoObject* hit = mono_object_new(mono_domain_get(), hitClass);
    // Mono wants non-const pointers, so the const references are copied first. moveLength is
    // already a local copy.
    Vector3f p = point, n = normal, d = moveDirection;
    int push = 0;
    SetField(hit, hitClass, "m_Controller", Scripting::GetOrCreateManagedObject(&controller));
    SetField(hit, hitClass, "m_Collider", Scripting::GetOrCreateManagedObject(collider));
    SetField(hit, hitClass, "m_Point", &p);
    SetField(hit, hitClass, "m_Normal", &n);
    SetField(hit, hitClass, "m_MoveDirection", &d);
    SetField(hit, hitClass, "m_MoveLength", &moveLength);
    SetField(hit, hitClass, "m_Push", &push);
    return hit;
}
} // namespace Tarne
