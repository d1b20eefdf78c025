#pragma once
// A material whose textures are outputs of a procedural package (SubstanceArchive) rendered by the
// procedural kit: it keeps the package's inputs, its output textures and a loading behaviour (0 or
// 1 generate, 2 on demand, 3 baked pixels stand in). Input changes and rebuilds go through the
// procedural queue, which must exist before the first material is constructed; linking the package
// is PackSubstances (SubstanceLinking.h). Main thread, except AwakeFromLoadThreaded (loading
// thread) and the worker reading the inputs under the global inputs lock.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Textures/Procedural/SubstanceInput.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"

#include <cstdint>
#include <string>
#include <vector>

struct SubstanceHandle;

namespace Tarne
{
class Mutex;
class ProceduralTexture;
class SubstanceArchive;

// Linked data and its kit handle, shared by every material packed together. Allocated 32-byte
// aligned under the procedural label.
struct SubstanceLinkedData
{
    const uint8_t* linkedData = nullptr; // own copy, or the package's stored linked data
    SubstanceHandle* handle = nullptr;
    uint32_t reserved0 = 0;
    uint32_t reserved1 = 4;
    int32_t referenceCount = 0; // materials using it
};

struct Hash128
{
    static constexpr std::string_view kTypeName = "Hash128";
    uint8_t bytes[16] = {};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};

class ProceduralMaterial : public Material
{
public:
    static constexpr std::string_view kClassName = "ProceduralMaterial";
    // Not in the class table: nothing produces a procedural material from a class id.
    static constexpr int kClassID = kProceduralMaterialClassID;
    using Super = Material;

    // m_Flags bits.
    static constexpr uint32_t kFlagLegacyGenerateAtLoad = 0x1;
    static constexpr uint32_t kFlagAnimated = 0x4;
    static constexpr uint32_t kFlagClone = 0x8; // output textures not cloned yet
    static constexpr uint32_t kFlagFixedInputs = 0x20; // "$outputsize" and "$randomseed" linked in
    static constexpr uint32_t kFlagGenerateAtLoad = 0x40;
    static constexpr uint32_t kFlagShareLinkedData = 0x80;
    static constexpr uint32_t kFlagBroken = 0x800;
    static constexpr uint32_t kFlagKeepCPUCopy = 0x1000;
    // m_LoadingBehavior values.
    static constexpr int kBehaviorGenerateWhilePlaying = 0;
    static constexpr int kBehaviorGenerate = 1;
    static constexpr int kBehaviorOnDemand = 2;
    static constexpr int kBehaviorBaked = 3;
    // Awake mode bit: references are resolved elsewhere.
    static constexpr int kAwakeSkipResolve = 0x2;

    ProceduralMaterial(MemLabelId memLabel, ObjectCreationMode mode);
    ~ProceduralMaterial() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    void AwakeFromLoadThreaded() override;
    TARNE_DECLARE_TRANSFERS();

    static ProceduralMaterial* CreateProceduralMaterial(MemLabelId memLabel, int awakeMode);
    // The global inputs lock (created with the first use, never destroyed before exit).
    static Mutex& InputsLock();

    // Broken (silently) without outputs, with an output that does not resolve, or without a
    // package unless baked.
    void ResolveReferences(bool threaded);
    void ReleaseSubstanceData();
    void SetInputValueImmediate(const std::string& name, SubstanceValue value);
    void SetProceduralValue(const std::string& name, const float value[4]);
    void RebuildTextures();
    void SetupClonedTextures();
    ProceduralMaterial* Clone();
    void UpdateAnimation(float time);

    uint32_t GetProceduralFlags() const { return m_Flags; }
    void SetProceduralFlags(uint32_t flags) { m_Flags = flags; }
    bool IsBroken() const { return (m_Flags & kFlagBroken) != 0; }
    void MarkBroken() { m_Flags |= kFlagBroken; }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    int GetLoadGeneration() const { return m_LoadGeneration; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetSize(int width, int height) { m_Width = width, m_Height = height; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int milliseconds) { m_AnimationUpdateRate = milliseconds; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }

    SubstanceArchive* GetSubstancePackage() const { return m_Package; }
    void SetSubstancePackage(SubstanceArchive* package);
    SubstanceLinkedData* GetLinkedData() const { return m_LinkedData; }
    void AttachLinkedData(SubstanceLinkedData* data);
    bool HasKitHandle() const { return m_LinkedData != nullptr && m_LinkedData->handle != nullptr; }

    std::vector<PPtr<ProceduralTexture>>& GetTextureIDs() { return m_Textures; }
    // Null slots for outputs that did not resolve or were destroyed before the material.
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_TexturePointers; }
    // A destroyed output leaves the material's slots.
    void ForgetTexture(const ProceduralTexture* texture);
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<SubstanceInput>& GetInputs() const { return m_Inputs; }
    SubstanceInput* FindInput(const std::string& name);
    // The textures of image inputs, one per input of kit type 5, in input order.
    const std::vector<Texture2D*>& GetImageInputs() const { return m_ImageInputs; }

private:
    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceLinkedData* m_LinkedData = nullptr;
    // Log2 of the output sides when the package has no "$outputsize".
    int m_Width = 9;
    int m_Height = 9;
    // The outputs by instance id (never dereferenced as PPtrs: the class is not registered) and
    // their resolved objects, one per entry once resolved.
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_TexturePointers;
    std::vector<SubstanceInput> m_Inputs;
    Hash128 m_Hash;
    std::vector<Texture2D*> m_ImageInputs;
    int m_AnimationUpdateRate = 42; // milliseconds; 0 or less: not animated
    float m_LastAnimationTime = 0.0f;
    uint32_t m_Flags = 0;
    int m_LoadingBehavior = kBehaviorGenerate;
    int m_LoadGeneration = 0;
};
} // namespace Tarne
