#pragma once
// Fixture for draws through the ES 2.0 device's draw preparation: the device is current (texture
// stages and GLSL programs bind through the current device), the caps allow GLSL, eight texture
// units and sixteen attributes, and vertices come from client memory at the fixed attribute
// locations of the generated programs.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
class DrawTestGLES20 : public DeviceGLES20Test
{
protected:
    enum Attribute : GLuint
    {
        kPosition = 0,
        kColor = 1,
        kNormal = 2,
        kTexCoord0 = 3,
        kTexCoord1 = 4,
    };

    struct Stream
    {
        Attribute attribute;
        int components;
        std::vector<float> values; // one run of `components` floats per vertex
    };

    void SetUp() override
    {
        DeviceGLES20Test::SetUp();
        DeviceCaps& caps = GetDeviceCaps();
        caps.hasGLSL = true;
        caps.maxVertexAttribs = 16;
        caps.maxTexImageUnits = 8;
        caps.maxTexUnits = 8;
        caps.maxLights = 8;
        caps.hasVendorAlphaTest = false;
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        for (GLuint texture : m_Textures)
            GetGLES().DeleteTextures(1, &texture);
        SetGfxDevice(nullptr);
        DeviceGLES20Test::TearDown();
    }

    // The four corners of the target at clip depth 0, as a strip: bottom left, bottom right, top
    // left, top right.
    static Stream QuadPositions() { return {kPosition, 3, {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0}}; }
    // The same value at each of the four corners.
    static Stream Uniform4(Attribute attribute, std::vector<float> value)
    {
        Stream stream{attribute, int(value.size()), {}};
        for (int i = 0; i < 4; ++i)
            stream.values.insert(stream.values.end(), value.begin(), value.end());
        return stream;
    }

    // BeforeDrawCall, then a four-vertex strip from client memory.
    void DrawStrip(const std::vector<Stream>& streams)
    {
        m_Device->BeforeDrawCall(false);
        const GLESFunctions& gl = GetGLES();
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        for (const Stream& stream : streams)
        {
            gl.EnableVertexAttribArray(stream.attribute);
            gl.VertexAttribPointer(stream.attribute, stream.components, GL_FLOAT, GL_FALSE, 0, stream.values.data());
        }
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        for (const Stream& stream : streams)
            gl.DisableVertexAttribArray(stream.attribute);
    }

    void ClearTo(float r, float g, float b)
    {
        m_Device->Clear(kGfxClearColor, ColorRGBAf(r, g, b, 1.0f), 1.0f, 0);
    }

    // A 2D texture of width x height RGBA8 texels, bottom row first, sampled nearest and clamped.
    TextureID MakeTexture(int width, int height, const std::vector<unsigned char>& rgba)
    {
        const GLESFunctions& gl = GetGLES();
        GLuint name = 0;
        gl.GenTextures(1, &name);
        m_Textures.push_back(name);
        const TextureID texture{int32_t(name)};
        m_Device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        return texture;
    }

    TestSupport::HeadlessGLContext::RGBA Pixel(int x, int y) const { return m_GL.ReadPixel(x, y); }

    std::vector<GLuint> m_Textures;
};
} // namespace Tarne
