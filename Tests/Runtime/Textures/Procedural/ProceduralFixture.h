#pragma once
// A procedural queue with its worker over the recording texture device, and a checker package:
// inputs colorA (1, red), colorB (2, blue), scale (3, 2 cells) and "$outputsize" (4, log2 3 x 3),
// outputs 100 (checker) and 101 (solid white). Materials made here use the package and name their
// inputs in the package's order, their identifiers left for packing to fetch. Everything made is
// destroyed after the test, before the queue.

#include "External/ProceduralKit/ProceduralPackage.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralQueue.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace Tarne::TestSupport
{
inline ProceduralKit::Package CheckerPackage()
{
    ProceduralKit::Package package;
    package.inputs = {ProceduralKit::MakePackageInput(1, ProceduralKit::kInputFloat4, "colorA", 1, 0, 0),
                      ProceduralKit::MakePackageInput(2, ProceduralKit::kInputFloat4, "colorB", 0, 0, 1),
                      ProceduralKit::MakePackageInput(3, ProceduralKit::kInputFloat1, "scale", 2),
                      ProceduralKit::MakePackageInput(4, ProceduralKit::kInputInteger2, "$outputsize", 3, 3)};
    ProceduralKit::PackageOutput checker;
    checker.identifier = 100;
    checker.generator = ProceduralKit::kGeneratorChecker;
    checker.colorA = 1, checker.colorB = 2, checker.scale = 3;
    ProceduralKit::PackageOutput solid;
    solid.identifier = 101;
    solid.generator = ProceduralKit::kGeneratorSolid;
    package.outputs = {checker, solid};
    return package;
}

// The material's record of a package input.
inline SubstanceInput MaterialInput(const ProceduralKit::PackageInput& kit, uint32_t index)
{
    SubstanceInput input;
    input.name = kit.name;
    input.internalType = kit.type;
    input.internalIndex = index;
    for (int i = 0; i < 4; ++i)
        input.value.scalar[i] = kit.value[i];
    return input;
}

class ProceduralTestBase
{
protected:
    void CreateQueue() { m_Queue = std::make_unique<ProceduralQueue>(); }
    void DestroyAll()
    {
        // Materials before their textures and packages.
        for (ProceduralMaterial* material : m_Materials)
            Object::DestroyAndUnregister(material);
        for (ProceduralTexture* texture : m_Outputs)
            Object::DestroyAndUnregister(texture);
        for (SubstanceArchive* archive : m_Archives)
            Object::DestroyAndUnregister(archive);
        m_Materials.clear();
        m_Outputs.clear();
        m_Archives.clear();
        m_Queue.reset();
    }

    SubstanceArchive* NewArchive(const ProceduralKit::Package& package = CheckerPackage())
    {
        m_Archives.push_back(SubstanceArchive::Create(ProceduralKit::WritePackage(package)));
        return m_Archives.back();
    }
    // An uncompressed output (Format 1) of the package output `output`.
    ProceduralTexture* NewOutput(uint32_t output, int format = 1)
    {
        ProceduralTexture* texture = ProceduralTexture::CreateProceduralTexture(Material::kAwakeFromCode, kMemBaseObject);
        texture->SetSubstanceTextureUID(uint64_t(output) << 32);
        texture->SetFormat(format);
        m_Outputs.push_back(texture);
        return texture;
    }
    // Awoken without resolving (awake bit 0x2), then resolved: no rebuild is requested.
    ProceduralMaterial* NewMaterial(SubstanceArchive* archive, const std::vector<ProceduralTexture*>& textures,
                                    const ProceduralKit::Package& package = CheckerPackage(), uint32_t flags = 0)
    {
        ProceduralMaterial* material =
            ProceduralMaterial::CreateProceduralMaterial(kMemBaseObject, ProceduralMaterial::kAwakeSkipResolve);
        material->SetSubstancePackage(archive);
        material->SetProceduralFlags(flags);
        for (ProceduralTexture* texture : textures)
            material->GetTextureIDs().push_back(PPtr<ProceduralTexture>(texture));
        for (size_t i = 0; i < package.inputs.size(); ++i)
            material->GetInputs().push_back(MaterialInput(package.inputs[i], uint32_t(i)));
        material->ResolveReferences(false);
        m_Materials.push_back(material);
        return material;
    }
    // Updates until `done` or about two seconds passed.
    template <class Done>
    bool UpdateUntil(Done&& done)
    {
        for (int i = 0; i < 2000 && !done(); ++i)
        {
            m_Queue->Update(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::unique_ptr<ProceduralQueue> m_Queue;
    std::vector<ProceduralMaterial*> m_Materials;
    std::vector<ProceduralTexture*> m_Outputs;
    std::vector<SubstanceArchive*> m_Archives;
};

// The queue over the recording device.
class ProceduralDeviceTest : public TextureDeviceTest, public ProceduralTestBase
{
protected:
    void SetUp() override
    {
        TextureDeviceTest::SetUp();
        CreateQueue();
    }
    void TearDown() override
    {
        DestroyAll();
        TextureDeviceTest::TearDown();
    }
};
} // namespace Tarne::TestSupport
