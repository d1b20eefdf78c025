#pragma once
// Internal calls of BitStream, the stream of a script's state serialiser: each forwards to the
// native packer the engine hands the managed object for one call. A stream without one raises
// NullReferenceException.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

#include <mono/jit/jit.h>

namespace Tarne
{
void BitStream_CUSTOM_Serializeb(ScriptingObjectPtr self, const int* value);
void BitStream_CUSTOM_Serializec(ScriptingObjectPtr self, const uint16_t* value);
void BitStream_CUSTOM_Serializei(ScriptingObjectPtr self, const int* value);
void BitStream_CUSTOM_Serializef(ScriptingObjectPtr self, const float* value, float maxDelta);
void BitStream_CUSTOM_INTERNAL_CALL_Serializeq(ScriptingObjectPtr self, const Quaternionf* value, float maxDelta);
void BitStream_CUSTOM_INTERNAL_CALL_Serializev(ScriptingObjectPtr self, const Vector3f* value, float maxDelta);
MonoBoolean BitStream_CUSTOM_get_isWriting(ScriptingObjectPtr self);

// The serialisers of observed rigidbodies, animations and scripts.
void InstallNetworkStateSerializers();
} // namespace Tarne
