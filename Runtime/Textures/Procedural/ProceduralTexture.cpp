/*
 * Puts pixels on the device from three sources: images the worker generated, baked bytes stored
 * with the asset, and a one-texel placeholder. All three go through Upload, after which the caller
 * applies the sampler settings and sets m_UploadState. Generated and baked uploads also fill the
 * m_Device fields, which answer the size queries and tell the next generated image whether the
 * device texture can be reused. AwakeFromLoad chooses between baked bytes and placeholder, and
 * ReloadToGfxDevice restores baked data only. The material is held as a plain pointer, so its
 * instance id is kept beside it for checking.
 */
#include "Runtime/Textures/Procedural/ProceduralTexture.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralQueue.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
ProceduralTexture::ProceduralTexture(MemLabelId memLabel, ObjectCreationMode mode) : Texture(memLabel, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // The material is trusted only while it is still loaded: a material that does not list this
    // texture among its outputs cannot clear the pointer when it goes first.
    const int materialID = m_Material != nullptr ? m_MaterialID : m_SubstanceMaterial.GetInstanceID();
    // Looked up by id, so a pointer to an already destroyed material is compared but not followed.
    // Without m_Material the stored reference supplies the id, and the class check guards the
    // cast.
    Object* found = Object::FindLoadedObject(materialID);
    const bool valid = found != nullptr && found->GetClassID() == ProceduralMaterial::kClassID &&
                       (m_Material == nullptr || found == m_Material);
    m_Material = valid ? static_cast<ProceduralMaterial*>(found) : nullptr;
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->RemoveTexture(*this);
    // The material stays and must not render or upload into this texture again.
    if (m_Material != nullptr)
        m_Material->ForgetTexture(this);
    DeleteDeviceTexture();
}

ProceduralTexture* ProceduralTexture::CreateProceduralTexture(int awakeMode, MemLabelId memLabel)
{
    ProceduralTexture* texture = TARNE_NEW(ProceduralTexture, memLabel)(memLabel, CreateNormal);
    Object::AllocateInstanceID(texture);
    // A fresh texture has no baked width and no upload state, so AwakeFromLoad gives it the
    // placeholder.
    texture->Reset();
    texture->AwakeFromLoad(awakeMode);
    return texture;
}

void ProceduralTexture::SetFormat(int format)
{
    // The unsigned cast turns negative values into large ones, so -1 falls back to 0 just as 2
    // does.
    m_Format = static_cast<unsigned>(format) > 1u ? 0 : format;
    m_OutputTextureFormat = OutputTextureFormat(m_Format);
}

void ProceduralTexture::SetMaterialIfUnset(ProceduralMaterial* material)
{
    // The first material wins; another one is accepted only after ClearMaterial.
    if (m_Material == nullptr)
        SetMaterial(material);
}

void ProceduralTexture::SetMaterial(ProceduralMaterial* material)
{
    m_Material = material;
    // Stored now because the destructor cannot ask a material that may be gone for its id.
    m_MaterialID = material != nullptr ? material->GetInstanceID() : 0;
}

void ProceduralTexture::Upload(const uint8_t* data, int byteSize, int width, int height, int format, int mipCount,
                               uint32_t flags, bool sRGB)
{
    GetGfxDevice().UploadTexture2D(m_TexID, kTexDim2D, data, byteSize, width, height, TextureFormat(format), mipCount,
                                   flags, GetMasterTextureLimit(),
                                   sRGB ? kTexColorSpaceSRGB : kTexColorSpaceLinear);
    // From here on DeleteDeviceTexture has something to delete. State, size record and sampler
    // settings are left to the caller.
    m_UploadFlags |= kFlagDeviceTexture;
    m_TexelSizeX = 1.0f / float(std::max(width, 1));
    m_TexelSizeY = 1.0f / float(std::max(height, 1));
}

void ProceduralTexture::UploadGeneratedImage(ProceduralGeneratedImage& image)
{
    // Written back into the image, so a 0 becomes the real level count, such as 9 for 256 x 256.
    if (image.mipCount == 0)
        image.mipCount = uint8_t(CalculateMipMapCount(image.width, image.height, 1));
    const int format = m_OutputTextureFormat;
    const int width = image.width, height = image.height, mipCount = image.mipCount;
    // With equal size, level count and format the existing device texture is overwritten in place;
    // any difference deletes it and asks for a full upload.
    const bool sameAsDevice = width == m_DeviceWidth && height == m_DeviceHeight && mipCount == m_DeviceMipCount &&
                              format == m_DeviceFormat;
    if (!sameAsDevice)
        DeleteDeviceTexture();
    // The whole chain is handed over; an image that holds less is refused rather than read past.
    const int byteSize = CalculateMipMapOffset(width, height, format, mipCount);
    // A 4 x 4 ARGB32 image with 3 levels needs 64 + 16 + 4 = 84 bytes, so one holding 80 is
    // refused.
    if (image.data == nullptr || byteSize <= 0 || size_t(byteSize) > image.byteSize)
    {
        ErrorAtLine("Generated procedural image is smaller than its size and mip count", __LINE__, GetInstanceID());
        return;
    }
    const bool sRGB = GetActiveSRGB();
    Upload(image.data, byteSize, width, height, format, mipCount, sameAsDevice ? 0 : kTextureUploadFull, sRGB);
    m_DeviceWidth = width;
    m_DeviceHeight = height;
    m_DeviceMipCount = mipCount;
    m_DeviceFormat = format;
    if (m_Material != nullptr && (m_Material->GetProceduralFlags() & ProceduralMaterial::kFlagKeepCPUCopy) != 0 &&
        (format == kTexFormatRGBA32 || format == kTexFormatARGB32))
    {
        // Only the top level is kept, at 4 bytes per texel, which is why compressed output is
        // excluded above. The parameters still record the full level count; UploadBakedData counts
        // again what the bytes really hold.
        const size_t top = size_t(width) * size_t(height) * 4;
        m_BakedData.assign(image.data, image.data + top);
        m_BakedParameters = {width, height, mipCount, format};
    }
    // Done after the upload, so a clone's material keeps the source texture until the clone has
    // pixels of its own.
    if ((m_UploadFlags & kFlagRebind) != 0)
        RebindMaterialProperties();
    m_TextureSettings.Apply(m_TexID, kTexDim2D, mipCount != 1, sRGB);
    m_UploadState = kStateGenerated;
}

void ProceduralTexture::UploadBakedData()
{
    DeleteDeviceTexture();
    const TextureParameters& p = m_BakedParameters;
    // The parameters and the bytes come from the file apart: only the levels the bytes hold are
    // uploaded, and without even the top level the placeholder stands in.
    const int topSize = p.width > 0 && p.height > 0 && p.width <= 16384 && p.height <= 16384
                            ? CalculateImageSize(p.width, p.height, p.textureFormat)
                            : 0;
    // topSize is 0 for sides outside 1 to 16384. At that limit a top level of 4 bytes per texel
    // takes 2^30 bytes, which still fits an int.
    if (topSize <= 0 || m_BakedData.size() < size_t(topSize))
    {
        ErrorAtLine("Procedural texture baked data does not hold its top level; showing the placeholder", __LINE__,
                    GetInstanceID());
        // Dropping the unusable bytes makes a later ReloadToGfxDevice read from disk instead of
        // trying them again.
        m_BakedData.clear();
        UploadPlaceholder();
        return;
    }
    // The stored level count is held between 1 and the full chain for this size.
    const int maxLevels = std::min(std::max(p.mipLevels, 1), CalculateMipMapCount(p.width, p.height, 1));
    // Adds levels while the bytes cover them: a 4 x 4 ARGB32 texture with 80 bytes and 3 stored
    // levels stops at 2, since 64 + 16 fits and the third would need 84.
    int levels = 1;
    while (levels < maxLevels &&
           size_t(CalculateMipMapOffset(p.width, p.height, p.textureFormat, levels + 1)) <= m_BakedData.size())
        ++levels;
    const int byteSize = CalculateMipMapOffset(p.width, p.height, p.textureFormat, levels);
    const bool sRGB = GetActiveSRGB();
    Upload(m_BakedData.data(), byteSize, p.width, p.height, p.textureFormat, levels, kTextureUploadFull, sRGB);
    m_UploadState = kStateBaked;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, levels != 1, sRGB);
    m_DeviceWidth = p.width;
    m_DeviceHeight = p.height;
    m_DeviceMipCount = levels;
    m_DeviceFormat = p.textureFormat;
    m_BakedData.clear();
    // clear alone would keep the capacity allocated. The parameters stay, and their nonzero width
    // still marks the texture as baked.
    m_BakedData.shrink_to_fit();
}

void ProceduralTexture::UploadPlaceholder()
{
    DeleteDeviceTexture();
    // In ARGB32 byte order: alpha, red, green, blue.
    static const uint8_t kOpaqueBlue[4] = {0xFF, 0x00, 0x00, 0xFF};
    Upload(kOpaqueBlue, 4, 1, 1, kTexFormatARGB32, 1, kTextureUploadFull, false);
    m_UploadState = kStatePlaceholder;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, false, false);
}

void ProceduralTexture::DeleteDeviceTexture()
{
    // Does nothing before the first upload, so the upload paths can call it unconditionally.
    if ((m_UploadFlags & kFlagDeviceTexture) != 0)
        GetGfxDevice().DeleteTexture(m_TexID);
}

void ProceduralTexture::ResetDeviceRecord()
{
    m_DeviceWidth = 0;
    m_DeviceHeight = 0;
    m_DeviceMipCount = 0;
    // This matches neither output format, so the next generated image takes the full upload path.
    m_DeviceFormat = kNoTextureFormat;
}

void ProceduralTexture::RebindMaterialProperties()
{
    if (m_Material != nullptr)
    {
        const Quenbrill::PropertySheet& sheet = m_Material->GetProperties();
        // Names are collected first because SetTexture works on the same material's properties and
        // could disturb the iteration.
        std::vector<FastPropertyName> names;
        for (const auto& [name, slot] : sheet.GetTextureSlots())
            if (slot.texEnv != nullptr && slot.texEnv->GetTextureID() == m_SourceTextureName)
                names.push_back(name);
        for (FastPropertyName name : names)
            m_Material->SetTexture(name, this);
    }
    // Cleared even without a material, so the rebind is tried once.
    m_UploadFlags &= ~kFlagRebind;
}

ProceduralTexture* ProceduralTexture::Clone(ProceduralTexture& source, ProceduralMaterial* material)
{
    // Pixels and baked data are not copied; the clone shows the placeholder until it gets an
    // image.
    ProceduralTexture* clone = CreateProceduralTexture(Material::kAwakeFromCode, kMemBaseObject);
    // This is the serialized reference; SetMaterial below sets the runtime pointer and its id.
    clone->m_SubstanceMaterial.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
    clone->SetMaterial(material);
    clone->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    clone->m_Type = source.m_Type;
    clone->m_AlphaSource = source.m_AlphaSource;
    clone->SetFormat(source.m_Format);
    // Slots that still hold the source's device name are the ones RebindMaterialProperties later
    // points at the clone.
    clone->m_SourceTextureName = source.GetTextureID();
    clone->m_UploadFlags |= kFlagRebind;
    clone->SetLightmapFormat(source.m_LightmapFormat);
    return clone;
}

void ProceduralTexture::AwakeFromLoadThreaded()
{
    // The output format is not serialized, so it has to be derived again from m_Format after
    // loading.
    m_OutputTextureFormat = OutputTextureFormat(m_Format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

void ProceduralTexture::AwakeFromLoad(int awakeMode)
{
    // Resolving loads the material when needed; the material itself is kept by the material.
    if ((awakeMode & 0x2) == 0 && m_SubstanceMaterial.GetInstanceID() != 0)
        Object::FindObjectInIDMap(m_SubstanceMaterial.GetInstanceID());
    if (m_BakedParameters.width != 0)
    {
        // States below 2 are none and placeholder, so baked bytes do not replace a baked or
        // generated image. Empty bytes are normal after an upload, and then the current image
        // stays.
        if (!m_BakedData.empty() && m_UploadState < 2)
            UploadBakedData();
        else if (m_BakedData.empty() && m_UploadState == kStateNone)
            UploadPlaceholder();
    }
    else if (m_UploadState == kStateNone)
        UploadPlaceholder();
    AwakeFromLoadThreaded();
}

void ProceduralTexture::ReloadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    // UploadBakedData frees the bytes, so after a normal upload they have to come from disk again.
    if (m_BakedData.empty())
    {
        if (PersistentManager* manager = GetPersistentManagerPtr())
            manager->ReloadFromDisk(*this);
        return;
    }
    UploadBakedData();
}

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Comes before the early return because a remapping pass needs object references but none of
    // the plain values below.
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
        return;
    else
    {
        transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
        transfer.Transfer(m_Type, "Type");
        transfer.Transfer(m_AlphaSource, "AlphaSource");
        transfer.Transfer(m_Format, "Format");
        // Corrects an out-of-range file value before AwakeFromLoadThreaded derives the output
        // format from it.
        if (static_cast<unsigned>(m_Format) > 1u)
            m_Format = 0;
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_BakedData, "m_BakedData");
        transfer.Transfer(m_BakedParameters, "m_BakedParameters");
        transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    }
}

TARNE_IMPLEMENT_TRANSFERS(ProceduralTexture)
} // namespace Tarne
