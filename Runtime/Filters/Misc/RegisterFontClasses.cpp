#include "Runtime/Filters/Misc/RegisterFontClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/Font.h"

namespace Tarne
{
void RegisterFontClasses()
{
    RegisterClassCallbacks<Font, &Font::InitializeClass, nullptr, &Font::CleanupClass>();
}
} // namespace Tarne
