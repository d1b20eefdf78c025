/*
 * Stores the new connected body and has an active joint rebuilt.
 */
#include "Runtime/Physics/Joint.h"

#include "Runtime/Physics/Rigidbody.h"

namespace Tarne
{
void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    m_ConnectedBody = body;
    if (IsActive())
        RebuildKitJoint();
}
} // namespace Tarne
