#pragma once
// Where a script behaviour's own serialized fields (the public and marked fields of its script
// instance) are read and written, after the behaviour's native fields. A behaviour without an
// instance (no script, or a script whose class was not found) stores its native fields only.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptFieldSerialization.h"

namespace Tarne
{
template <class TransferFunction>
void TransferScriptInstanceFields(MonoBehaviour& behaviour, TransferFunction& transfer)
{
    TransferScriptInstance(behaviour.GetInstance(), behaviour.GetScriptClass(), transfer);
}
} // namespace Tarne
