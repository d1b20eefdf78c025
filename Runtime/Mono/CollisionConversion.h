#pragma once
// The managed Collision a collision message carries, built from the physics contact report and the
// side of the pair that receives it.

#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
struct ContactReport;

// Null when the managed classes are not loaded.
ScriptingObjectPtr ConvertContactReportToCollision(const ContactReport& report);
} // namespace Tarne
