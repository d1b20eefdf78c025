// Feeds arbitrary bytes to the binary read of a light probe set and wakes it: a set whose arrays
// disagree or whose cells name missing probes must come out empty; whatever is kept is queried
// over a lattice of points, each from no hint and from the previous query's cell (which may be a
// neighbour index outside the set), so that any read past its arrays is caught by the sanitizers.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/SampleProjectBuilder/LightProbeCells.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (const int side : {1, 2})
    {
        LightProbes set(kMemBaseObject, CreateNormal);
        set.SetName("Seed");
        for (int z = 0; z <= side; ++z)
            for (int y = 0; y <= side; ++y)
                for (int x = 0; x <= side; ++x)
                {
                    set.positions.emplace_back(float(x), float(y), float(z));
                    set.hullRays.push_back(Vector3f::zero);
                    for (int j = 0; j < LightProbes::kCoefficientCount; ++j)
                        set.coefficients.push_back(float(x + y + z));
                }
        LightProbeBake::AddGridCells(set, side, side, side);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(set, bytes);
        FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    LightProbes set(kMemBaseObject, CreateNormal);
    ReadObjectFromVector(set, bytes);
    set.AwakeFromLoad(0);
    Check(set.Validate());
    float sh[LightProbes::kCoefficientCount];
    Vector4f weights;
    int hint = -1;
    for (int i = 0; i < 27; ++i)
    {
        const Vector3f point(float(i % 3) - 0.5f, float(i / 3 % 3) * 0.75f, float(i / 9) * 1.25f);
        int cold = -1;
        set.Interpolate(point, nullptr, sh, cold, weights);
        // A walk that leaves through a neighbour outside the set hands that index back; the next
        // query starts from cell 0 instead of reading it.
        set.Interpolate(point, nullptr, sh, hint, weights);
    }
    return 0;
}
