#pragma once
// Where a script behaviour's own serialized fields (the public and marked fields of its script
// instance) are read and written, after the behaviour's native fields. Script field
// serialization plugs in here; until it does, a behaviour stores its native fields only.
//
// When reading, the behaviour has its instance if the read runs on the main thread and its script
// is ready (MonoBehaviour::Transfer binds first); a read on a loading thread finds none, as the
// binding waits for AwakeFromLoad on the main thread.
namespace Tarne
{
class MonoBehaviour;

template <class TransferFunction>
void TransferScriptInstanceFields(MonoBehaviour& /*behaviour*/, TransferFunction& /*transfer*/)
{
}
} // namespace Tarne
