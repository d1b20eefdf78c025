#pragma once
// Shader assets over the current OpenGL ES 2.0 device, with a name table in the manager context.
// Everything a test makes is destroyed after it, and the shader library is shut down, so each test
// starts from the first shader construction.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// A material as a shader sees it.
class RecordingShaderUser final : public ShaderUser
{
public:
    void ClearPassCaches() override { ++cacheClears; }
    void OnShaderQueueChanged(int queue) override { queues.push_back(queue); }

    ShaderUserLink link{this};
    int cacheClears = 0;
    std::vector<int> queues;
};

class ShaderAssetFixture : public DrawTestGLES20
{
protected:
    void SetUp() override
    {
        DrawTestGLES20::SetUp();
        m_Mapper = CreateObject<ScriptMapper>();
        GetManagerContext().SetManager(ManagerContext::kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::DestroyAndUnregister(*it);
        m_Objects.clear();
        if (Shader* fallback = FindDefaultShaderObject())
            Object::DestroyAndUnregister(fallback);
        Object::DestroyAndUnregister(m_Mapper);
        Shader::ShutdownQuenbrill();
        DrawTestGLES20::TearDown();
    }

    // Parsed from text at once.
    Shader* MakeShader(const std::string& text, bool registerName = true)
    {
        Shader* shader = CreateObject<Shader>();
        m_Objects.push_back(shader);
        shader->SetScript(text);
        if (registerName)
            m_Mapper->AddShader(shader, shader->GetDeclaredName());
        return shader;
    }

    // As a file load leaves it: text and name known, waiting to be parsed on first use.
    Shader* MakeLoadedShader(const std::string& name, const std::string& text)
    {
        Shader* shader = CreateObject<Shader>();
        m_Objects.push_back(shader);
        shader->AssignScriptRaw(text);
        shader->AwakeFromLoadThreaded();
        m_Mapper->AddShader(shader, name);
        return shader;
    }

    static Shader* FindDefaultShaderObject()
    {
        std::vector<Object*> shaders;
        Object::FindAllDerivedObjects(Shader::kClassID, &shaders, false);
        for (Object* object : shaders)
            if (object->GetHideFlags() == 13)
                return static_cast<Shader*>(object);
        return nullptr;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace Tarne::TestSupport
