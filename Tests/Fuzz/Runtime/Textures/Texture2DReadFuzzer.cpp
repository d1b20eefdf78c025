// Reads arbitrary bytes as a stored Texture2D, then uses whatever was accepted the way the
// engine does without a device: extraction into images of several sizes (scaled, and unscaled
// with the edges repeated), the block copy of compressed formats, and the padded upload copies
// for a device without non-power-of-two support. A texture that loads with data must have a
// buffer that covers every level of every image; the sanitizers catch any access beyond it.
// The same bytes are read as a cube map and as a volume texture too, and each is uploaded to a
// device that reads every byte it is handed, and as a material's saved properties, which are then
// applied to a sheet, filled with a shader's defaults and written back.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of small textures stored by the engine's
// own write routine and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TarnePropertySheet.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <cstring>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
std::string StoreTexture(int width, int height, int32_t format, uint32_t flags, int imageCount)
{
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    texture->SetName("seed");
    std::vector<uint8_t> bytes;
    if (texture->InitTexture(width, height, format, flags, imageCount))
    {
        const size_t size = size_t(texture->GetCompleteImageSize()) * size_t(imageCount);
        for (size_t i = 0; i < size; ++i)
            texture->GetRawImageData()[i] = uint8_t(i * 37 + 11);
        WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { texture->TransferWrite(transfer); });
    }
    Object::DestroyAndUnregister(texture);
    return std::string(bytes.begin(), bytes.end());
}

// Reads every byte of the cube and volume uploads, so that a buffer shorter than claimed shows.
class ReadingDevice final : public NullGfxDevice
{
public:
    void UploadTextureCube(TextureID, const uint8_t* data, int dataSize, int, int, TextureFormat, int, uint32_t,
                           TextureColorSpace) override
    {
        Touch(data, dataSize);
    }
    void UploadTexture3D(TextureID, const uint8_t* data, int dataSize, int, int, int, TextureFormat, int,
                         uint32_t) override
    {
        Touch(data, dataSize);
    }
    unsigned sum = 0;

private:
    void Touch(const uint8_t* data, int size)
    {
        for (int i = 0; i < size; ++i)
            sum += data[i];
    }
};
ReadingDevice s_Device;

std::string StoreCubemap(int size, int32_t format, uint32_t flags)
{
    Cubemap* cube = CreateObject<Cubemap>();
    cube->Reset();
    std::vector<uint8_t> bytes;
    if (cube->InitTexture(size, size, format, flags, 6))
    {
        std::memset(cube->GetRawImageData(), 0x5A, size_t(cube->GetCompleteImageSize()) * 6);
        WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { cube->TransferWrite(transfer); });
    }
    Object::DestroyAndUnregister(cube);
    return std::string(bytes.begin(), bytes.end());
}

std::string StoreVolume(int width, int height, int depth, int32_t format, bool mips)
{
    Texture3D* volume = Texture3D::Create();
    std::vector<uint8_t> bytes;
    if (volume->InitTexture(width, height, depth, format, mips))
    {
        std::memset(volume->GetImageData(), 0xA5, volume->GetDataSize());
        WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { volume->TransferWrite(transfer); });
    }
    Object::DestroyAndUnregister(volume);
    return std::string(bytes.begin(), bytes.end());
}

std::string StoreSavedProperties()
{
    TarnePropertySheet saved;
    saved.m_Floats[FastPropertyName("_Shininess")] = 0.5f;
    saved.m_Colors[FastPropertyName("_Color")] = ColorRGBAf(1, 0.5f, 0.25f, 1);
    TarneTexEnv env;
    env.m_Scale = Vector2f(4, 4);
    saved.m_TexEnvs[FastPropertyName("_MainTex")] = env;
    std::vector<uint8_t> bytes;
    WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { transfer.Transfer(saved, "m_SavedProperties"); });
    return std::string(bytes.begin(), bytes.end());
}

void UseSavedProperties(const std::vector<uint8_t>& bytes)
{
    TarnePropertySheet saved;
    if (!ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { transfer.Transfer(saved, "m_SavedProperties"); }))
        return;
    Quenbrill::PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("_Shininess"), 1);
    sheet.SetVector(FastPropertyName("_Color"), 1, 1, 1, 1);
    sheet.AddColorName(FastPropertyName("_Color"));
    sheet.SetTexEnv(FastPropertyName("_MainTex"), std::make_unique<TexEnv>(kTexDim2D));
    saved.ApplyToSheet(sheet);
    saved.AddMissingShaderDefaults(sheet);
    std::vector<uint8_t> written;
    WriteWithTransfer(written, 0, [&](BinaryWriteTransfer& transfer) { transfer.Transfer(saved, "m_SavedProperties"); });
}

void WriteSeeds(const std::string& folder)
{
    struct Seed
    {
        int width, height;
        int32_t format;
        uint32_t flags;
        int images;
    };
    const Seed seeds[] = {
        {4, 4, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1}, {6, 5, kTexFormatRGB24, 0, 2},
        {30, 30, kTexFormatAlpha8, Texture2D::kInitMipMaps, 1}, {8, 8, kTexFormatDXT1, Texture2D::kInitMipMaps, 1},
        {10, 6, kTexFormatDXT5, 0, 1},  {16, 16, kTexFormatPVRTC_RGBA4, Texture2D::kInitMipMaps, 1},
        {12, 4, kTexFormatETC_RGB4, 0, 1}, {5, 3, kTexFormatARGBFloat, 0, 1}, {3, 7, kTexFormatRGB565, 0, 1},
    };
    int index = 0;
    for (const Seed& seed : seeds)
        FuzzSupport::WriteSeed(folder, index++, StoreTexture(seed.width, seed.height, seed.format, seed.flags, seed.images));
    FuzzSupport::WriteSeed(folder, index++, StoreCubemap(4, kTexFormatRGBA32, Texture2D::kInitMipMaps));
    FuzzSupport::WriteSeed(folder, index++, StoreCubemap(8, kTexFormatDXT1, 0));
    FuzzSupport::WriteSeed(folder, index++, StoreVolume(4, 2, 2, kTexFormatRGBA32, true));
    FuzzSupport::WriteSeed(folder, index++, StoreVolume(2, 2, 4, kTexFormatAlpha8, false));
    FuzzSupport::WriteSeed(folder, index++, StoreSavedProperties());
}

void UseTexture(Texture2D& texture)
{
    if (texture.GetRawImageData() == nullptr)
        return;
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    Check(width >= 0 && width <= Texture2D::kMaxSide && height >= 0 && height <= Texture2D::kMaxSide);
    Check(IsValidTextureFormat(texture.GetTextureFormat()));
    const int images = std::min(texture.GetImageCount(), 2);
    const int sizes[][2] = {{1, 1}, {3, 5}, {width + 3, height + 1}, {std::max(width / 2, 1), std::max(height / 2, 1)}};
    for (int image = 0; image < images; ++image)
    {
        for (const auto& size : sizes)
        {
            if (size[0] > 256 || size[1] > 256)
                continue;
            Image destination(size[0], size[1], kTexFormatRGBA32);
            texture.ExtractImageInternal(destination.GetView(), true, image);
            texture.ExtractImageInternal(destination.GetView(), false, image);
            if (IsCompressedTextureFormat(texture.GetTextureFormat()))
            {
                std::vector<uint8_t> blocks(
                    size_t(CalculateImageSize(size[0] + 4, size[1] + 4, texture.GetTextureFormat())) + 1);
                texture.ExtractCompressedImage(blocks.data(), size[0] + 4, size[1] + 4, image);
            }
        }
    }
    // As the upload: an image without pixels is not prepared (a stored image of size 0 may claim
    // any number of images).
    if (width == 0 || height == 0)
        return;
    Texture2D::UploadImage scaled, unscaled;
    texture.PrepareUploadImages(scaled, unscaled);
    if (scaled.data != texture.GetRawImageData())
    {
        Texture2D::DeallocateTextureData(scaled.data, kMemTextureTemp);
        Texture2D::DeallocateTextureData(unscaled.data, kMemTextureTemp);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!TestSupport::StartObjectModel(&RegisterTextureClasses))
        __builtin_trap();
    // Uploads pad to powers of two.
    GetDeviceCaps().npot = kNPOTNone;
    GetDeviceCaps().hasCubeTextures = true;
    GetDeviceCaps().has3DTextures = true;
    SetGfxDevice(&s_Device);
    CreateBuiltinPropertySheets();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { texture->TransferRead(transfer); });
    texture->CheckConsistency();
    UseTexture(*texture);
    Object::DestroyAndUnregister(texture);

    Cubemap* cube = CreateObject<Cubemap>();
    cube->Reset();
    ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { cube->TransferRead(transfer); });
    cube->CheckConsistency();
    UseTexture(*cube);
    cube->RebuildMipMap();
    cube->UploadTexture(true);
    Object::DestroyAndUnregister(cube);

    Texture3D* volume = Texture3D::Create();
    ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { volume->TransferRead(transfer); });
    volume->CheckConsistency();
    if (volume->GetImageData() != nullptr)
    {
        Check(volume->GetDataSize() == Texture3D::CalculateDataSize(volume->GetDataWidth(), volume->GetDataHeight(),
                                                                     volume->GetDepth(), volume->GetTextureFormat(),
                                                                     volume->HasMipMap()));
        Image slice(3, 3, kTexFormatRGBA32);
        volume->ExtractImage(slice, 0);
        volume->RebuildMipMap();
        volume->UploadTexture(true);
    }
    Object::DestroyAndUnregister(volume);

    UseSavedProperties(bytes);
    return 0;
}
