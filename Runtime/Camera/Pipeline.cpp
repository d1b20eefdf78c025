/*
 * Transfers only what the base component stores, since the class adds no fields.
 */
#include "Runtime/Camera/Pipeline.h"

#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
template <class TransferFunction>
void Pipeline::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(Pipeline)
} // namespace Tarne
