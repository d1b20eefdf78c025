/*
 * Stores an asset's name under the object's memory label and includes it in the transferred data.
 */
#include "Runtime/BaseClasses/NamedObject.h"

#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
void NamedObject::SetName(const char* name)
{
    // An unchanged name returns here, which avoids assigning the string again.
    if (m_Name == (name != nullptr ? name : ""))
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferConstantString(transfer, m_Name, "m_Name", kMetaFlagInternalField, GetMemoryLabel());
}
TARNE_IMPLEMENT_TRANSFERS(NamedObject)
} // namespace Tarne
