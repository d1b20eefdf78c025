#pragma once
// Internal calls of Renderer. enabled and isVisible are rows that bind the accessors through the
// property binders.
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
