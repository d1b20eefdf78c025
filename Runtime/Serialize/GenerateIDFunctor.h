#pragma once
// Decides, for each object reference a PPtrRemapTransfer visits, the instance id it should hold:
// cloning maps ids to the clones, collectors record ids and leave them unchanged.

#include <cstdint>

namespace Tarne
{
class GenerateIDFunctor
{
public:
    virtual int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
} // namespace Tarne
