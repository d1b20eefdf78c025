#include "Runtime/BaseClasses/NamedObject.h"

namespace Tarne
{
void NamedObject::SetName(const char* name)
{
    if (m_Name == (name != nullptr ? name : ""))
        return;
    m_Name.Assign(name, GetMemoryLabel());
}
} // namespace Tarne
