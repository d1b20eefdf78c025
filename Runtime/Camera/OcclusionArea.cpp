/*
 * Resets and serializes the volume. One Transfer template lists the fields for loading and saving,
 * so its order is the stored layout, and InitializeClass lets older data reach the renamed field.
 */
#include "Runtime/Camera/OcclusionArea.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

namespace Tarne
{
void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_TargetResolution = 0;
    m_IsViewVolume = true;
    m_IsTargetVolume = true;
}

void OcclusionArea::InitializeClass()
{
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("OcclusionArea", "m_Resolution", "m_TargetResolution");
}

template <class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    transfer.Transfer(m_IsTargetVolume, "m_IsTargetVolume");
    // The two flags before this are single-byte values, so the padding brings the integer after
    // them back to its boundary in the stream.
    transfer.Align();
    transfer.Transfer(m_TargetResolution, "m_TargetResolution");
}

TARNE_IMPLEMENT_TRANSFERS(OcclusionArea)
} // namespace Tarne
