/*
 * Answers the scripts' Shader calls: a look-up by name through the script mapper, a static setting
 * of the global level-of-detail limit, and a read of one shader's queue.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/ShaderBindings.h"

#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"

namespace Tarne
{
ScriptingObjectPtr Shader_CUSTOM_Find(ScriptingStringPtr name)
{
    const ScriptMapper* mapper = GetScriptMapper();
    // A missing mapper and a name it has no shader for end the same way, in a null result without
    // an exception.
    Shader* shader = mapper != nullptr ? mapper->FindShader(ManagedStringArg{name}.ToUtf8()) : nullptr;
    return shader != nullptr ? Scripting::ObjectToScriptingObject(shader) : nullptr;
}

void Shader_CUSTOM_set_globalMaximumLOD(int value)
{
    Shader::SetGlobalMaximumLOD(value);
}

int Shader_CUSTOM_get_renderQueue(ScriptingObjectPtr self)
{
    const Shader* shader = Scripting::ToNativeObjectOrThrow<Shader>(self);
    return shader != nullptr ? shader->GetRenderQueue() : 0;
}
} // namespace Tarne
