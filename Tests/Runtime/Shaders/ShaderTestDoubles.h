#pragma once
// Doubles the shader-side tests share: a device that records texture bindings, and a texture object
// whose dimension, size, UV scale and mip bias a test sets.

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne::TestSupport
{
// Records the two calls a texture binding makes.
class BindingRecorder final : public NullGfxDevice
{
public:
    struct Texture
    {
        int unit, samplerUnit;
        TextureID texture;
        TextureDimension dimension;
        float bias;
    };
    struct Transform
    {
        int unit;
        TextureDimension dimension;
        TexGenMode texGen;
        bool identity;
        Matrix4x4f matrix;
    };

    void SetTexture(ShaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dimension,
        float bias) override
    {
        textures.push_back({unit, samplerUnit, texture, dimension, bias});
    }
    void SetTextureTransform(int unit, TextureDimension dimension, TexGenMode texGen, bool identity,
        const Matrix4x4f& matrix) override
    {
        transforms.push_back({unit, dimension, texGen, identity, matrix});
    }

    std::vector<Texture> textures;
    std::vector<Transform> transforms;
};

// The shader system started over a BindingRecorder for the length of one test.
class ShaderSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetGfxDevicePtr();
        SetGfxDevice(&device);
        CreateBuiltinPropertySheets();
    }
    void TearDown() override
    {
        CleanupShaderSystem();
        SetGfxDevice(m_Previous);
    }

    BindingRecorder device;

private:
    GfxDevice* m_Previous = nullptr;
};

class TestTexture final : public Tarne::Texture
{
public:
    TestTexture(TextureID id, int dimension, int width, int height)
        : Texture(kMemTexture, CreateNormal), m_Dimension(dimension), m_Width(width), m_Height(height)
    {
        m_TexID = id;
        m_TexelSizeX = 1.0f / static_cast<float>(width);
        m_TexelSizeY = 1.0f / static_cast<float>(height);
    }

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(Image&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void ReloadToGfxDevice() override {}

private:
    int m_Dimension;
    int m_Width, m_Height;
};
} // namespace Tarne::TestSupport
