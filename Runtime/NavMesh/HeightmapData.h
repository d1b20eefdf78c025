#pragma once
// A terrain the height query may consult: where it stands and its terrain data object.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
struct HeightmapData
{
    static constexpr std::string_view kTypeName = "HeightmapData";

    Vector3f position;
    PPtr<Object> terrainData;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
} // namespace Tarne
