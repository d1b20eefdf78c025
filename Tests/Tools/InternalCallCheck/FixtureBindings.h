#pragma once
// Bindings for the generator's own test: each row of a case binds one of these, declared with the
// type the managed declaration implies or deliberately with another.
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
void Fixture_SetPosition(ScriptingObjectPtr self, const Vector3f* value);
void Fixture_SetPositionByValue(ScriptingObjectPtr self, Vector3f value);
void Fixture_GetPositionIntoConst(ScriptingObjectPtr self, const Vector3f* value);
void Fixture_SetEnabledFromInt(ScriptingObjectPtr self, int enabled);
ScriptingStringPtr Fixture_NameWithoutSelf();
template <int ClassID, bool Exact>
ScriptingObjectPtr Fixture_Shortcut(ScriptingObjectPtr self);
} // namespace Tarne
