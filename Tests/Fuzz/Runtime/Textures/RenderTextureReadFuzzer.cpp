// Reads arbitrary bytes as a stored RenderTexture, loads it as the engine does and uses it the way
// cameras do on a device that accepts render textures but makes no surfaces: creation with its
// checks and fallbacks, the memory size, binding and release. Whatever the file held, the loaded
// sizes are at least 1 and the memory size is never negative.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of render textures stored by the engine's own
// write routine and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
std::string StoreRenderTexture(int width, int height, int colorFormat, int depthFormat, bool mipMap)
{
    RenderTexture* texture = CreateObject<RenderTexture>();
    texture->Reset();
    texture->SetName("seed");
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetMipMap(mipMap);
    std::vector<uint8_t> bytes;
    WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { texture->TransferWrite(transfer); });
    Object::DestroyAndUnregister(texture);
    return std::string(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& folder)
{
    FuzzSupport::WriteSeed(folder, 0, StoreRenderTexture(256, 256, 0, 2, false));
    FuzzSupport::WriteSeed(folder, 1, StoreRenderTexture(100, 60, 4, 1, true));
    FuzzSupport::WriteSeed(folder, 2, StoreRenderTexture(4096, 4096, 11, 2, true));
    FuzzSupport::WriteSeed(folder, 3, StoreRenderTexture(0, 1, kRTFormatShadowMap, 0, false));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!TestSupport::StartObjectModel(&RegisterTextureClasses))
        __builtin_trap();
    DeviceCaps& caps = GetDeviceCaps();
    caps.hasRenderToTexture = true;
    caps.maxRenderTextureSize = 2048;
    caps.npotRT = kNPOTFull;
    caps.hasCubeTextures = caps.hasRenderToCubemap = true;
    caps.generalFlags[3] = true;
    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = true;
    FuzzSupport::SilenceConsole();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    RenderTexture* texture = CreateObject<RenderTexture>();
    texture->Reset();
    ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { texture->TransferRead(transfer); });
    texture->CheckConsistency();
    texture->AwakeFromLoad(0);
    Check(texture->GetWidth() >= 1 && texture->GetHeight() >= 1);
    Check(texture->GetMemorySize() >= 0);
    Check(texture->GetRuntimeMemorySize() >= 0);
    texture->Create();
    RenderTexture::SetActive(texture);
    texture->GrabPixels(-3, 2, 1 << 20, 7);
    RenderTexture::SetActive(nullptr);
    texture->Release();
    Object::DestroyAndUnregister(texture);
    return 0;
}
