#include "Runtime/BaseClasses/RegisterAllClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"

namespace Tarne
{
void RegisterAllClasses()
{
    RegisterMaximumClassID(kMaximumClassID);
    RegisterClassCallbacks<EditorExtension>();
}
} // namespace Tarne
