#pragma once
// The materials the flare and halo passes draw with: each made over a shader of the built-in
// resources file, the way the engine makes its own materials (hide flags 13). Main thread only.

namespace Tarne
{
class Material;
class Shader;

// Keeps one material by instance id (0: none yet). Answers it with its shader, making it first
// when there is none or its shader has gone (the stale one is destroyed); null while the built-in
// shader is missing, in which case the caller draws nothing.
class LensEffectMaterial
{
public:
    explicit LensEffectMaterial(const char* shaderName) : m_ShaderName(shaderName) {}
    Material* Get(Shader*& shader);
    // Destroys the material, if any (an owner that goes before the process ends).
    void Release();

private:
    const char* m_ShaderName; // a name of the built-in resource table
    int m_MaterialID = 0;
};
} // namespace Tarne
