#pragma once
// A texture of six square faces: the six images of the Texture2D buffer in the face order of the
// device's cube upload. Uploaded whole, always clamped; it never keeps an unscaled copy.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

#include <vector>

namespace Tarne
{
class Cubemap final : public Texture2D
{
public:
    static constexpr std::string_view kClassName = "Cubemap";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Texture2D;
    static constexpr int kFaceCount = 6;

    Cubemap(MemLabelId memLabel, ObjectCreationMode mode);
    ~Cubemap() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    int GetDimension() const override { return kTexDimCUBE; }
    // The image count passed is ignored: six faces are made. Faces must be square powers of two.
    bool InitTexture(int width, int height, int32_t format, uint32_t flags, int imageCount) override;
    // Skipped after its error when the buffer does not hold six square faces of the device size.
    void UploadTexture(bool fullUpload) override;
    void RebuildMipMap() override;

    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    // The images the faces were made from; kept for the asset, never read at run time.
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
} // namespace Tarne
