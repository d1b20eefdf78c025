#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/TransferOverrides.h"

namespace Tarne
{
// Managers store no fields of their own; each class still names its own "Base" node.
template <class TransferFunction>
void GameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(GameManager)

template <class TransferFunction>
void GlobalGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(GlobalGameManager)

template <class TransferFunction>
void LevelGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(LevelGameManager)
} // namespace Tarne
