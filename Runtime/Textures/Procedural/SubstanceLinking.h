#pragma once
// Packing: links the packages of a list of procedural materials into one block of linked data
// through the procedural kit's linker, formats and selects every output, and shares one kit handle
// between the materials (SubstanceLinkedData). Failures mark the material, or the whole list,
// broken. Packings must not overlap: they keep the material being packed in one global and mark
// packages pushed; the worker and the main thread pack under the inputs lock.

#include <cstdint>
#include <vector>

struct SubstanceLinkerHandle;
struct SubstanceLinkerShuffle;

namespace Tarne
{
class ProceduralMaterial;
class ProceduralTexture;
struct SubstanceInput;

inline constexpr unsigned GetSubstanceEngineID()
{
    return 19;
}
// The linker's format code of an output texture format: DXT5 17, PVRTC_RGBA4 7, ETC_RGB4 11, else 0.
int SubstanceOutputFormatCode(int textureFormat);

void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Declares each texture's formatted output; false when the linker refuses one.
bool ShuffleOutputs(SubstanceLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                    std::vector<SubstanceInput>& inputs);
// The channel shuffle of one texture among its material's textures; the alpha-source texture
// (null when none) is answered too.
SubstanceLinkerShuffle BuildChannelShuffle(const ProceduralTexture& texture,
                                           const std::vector<ProceduralTexture*>& textures,
                                           const ProceduralTexture** alphaSource);
void LinkerUIDCallback(void* userData, unsigned kind, unsigned identifier, unsigned newIdentifier);
} // namespace Tarne
