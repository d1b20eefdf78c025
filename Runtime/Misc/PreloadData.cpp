/*
 * Stores the asset references after the named-object data; PreloadLevelOperation::Perform turns
 * them into instance ids to load.
 */
#include "Runtime/Misc/PreloadData.h"

#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}
TARNE_IMPLEMENT_TRANSFERS(PreloadData)
} // namespace Tarne
