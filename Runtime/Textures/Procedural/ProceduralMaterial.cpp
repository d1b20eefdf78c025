/*
 * Ties a generated material to its package, input values and output textures, and leaves linking
 * and rebuilding to the procedural queue. Waking and cloning go through ResolveReferences, which
 * turns stored instance ids into the raw pointers used elsewhere. Input values reach the queue
 * through SetProceduralValue, or m_Inputs directly through SetInputValueImmediate, both under one
 * lock shared by all materials. Linked data is reference counted and freed by its last holder. A
 * clone borrows its source's textures until RebuildTextures gives it its own.
 */
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"

#include "External/ProceduralKit/SubstanceKit.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Textures/Procedural/ProceduralQueue.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
// The object of an instance id when it is of the class; threaded lookups never load.
Object* ResolveOfClass(int instanceID, int classID, bool threaded)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = threaded ? Object::FindObjectNoLoadThreaded(instanceID) : Object::FindObjectInIDMap(instanceID);
    if (object == nullptr)
        return nullptr;
    // The procedural classes are not registered, so their ids are compared; Texture2D is.
    const bool matches = classID == Texture2D::kClassID ? object->IsDerivedFromClassID(classID)
                                                         : object->GetClassID() == classID;
    // An object of the wrong class counts as missing, which is what lets callers static_cast the
    // result after a null check alone.
    return matches ? object : nullptr;
}
} // namespace

ProceduralMaterial::ProceduralMaterial(MemLabelId memLabel, ObjectCreationMode mode) : Material(memLabel, mode)
{
    if (ProceduralQueue* queue = GetProceduralQueue())
        m_LoadGeneration = queue->GetLoadGeneration();
}

// The material leaves the queue before its linked data is released. Each output is then asked who
// owns it, because a clone that has not been set up still points at its source's textures and must
// not detach them.
ProceduralMaterial::~ProceduralMaterial()
{
    // The queue waits while the worker renders with this material's linked data.
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->RemoveMaterial(*this);
    ReleaseSubstanceData();
    // Outputs that outlive the material must not reach it through their pointer.
    for (ProceduralTexture* texture : m_TexturePointers)
        if (texture != nullptr && texture->GetSubstanceMaterial() == this)
            texture->ClearMaterial();
}

// Nulls the slot instead of erasing it, so the remaining pointers keep the same index as their
// entries in m_Textures. Code walking m_TexturePointers must therefore expect null.
void ProceduralMaterial::ForgetTexture(const ProceduralTexture* texture)
{
    std::replace(m_TexturePointers.begin(), m_TexturePointers.end(), const_cast<ProceduralTexture*>(texture),
                 static_cast<ProceduralTexture*>(nullptr));
}

// One mutex serves every material. It is never deleted, so it stays usable for threads or
// destructors that run late in shutdown.
Mutex& ProceduralMaterial::InputsLock()
{
    static Mutex* lock = new Mutex;
    return *lock;
}

ProceduralMaterial* ProceduralMaterial::CreateProceduralMaterial(MemLabelId memLabel, int awakeMode)
{
    ProceduralMaterial* material = TARNE_NEW(ProceduralMaterial, memLabel)(memLabel, CreateNormal);
    Object::AllocateInstanceID(material);
    material->Reset();
    material->AwakeFromLoad(awakeMode);
    return material;
}

// Sets the stored reference and the resolved pointer together, so the package is usable without
// another ResolveReferences.
void ProceduralMaterial::SetSubstancePackage(SubstanceArchive* package)
{
    m_SubstancePackage = package;
    m_Package = package;
}

// Takes one reference, which ReleaseSubstanceData gives back. Data already attached is not
// released here, so that call has to come first when replacing it.
void ProceduralMaterial::AttachLinkedData(SubstanceLinkedData* data)
{
    m_LinkedData = data;
    if (data != nullptr)
        ++data->referenceCount;
}

// With duplicate names the first input wins. The pointer leads into m_Inputs and is valid only
// until that vector is resized or replaced.
SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::ResolveReferences(bool threaded)
{
    // A material without outputs is marked broken before anything else is looked up.
    if (m_Textures.empty())
    {
        MarkBroken();
        return;
    }
    m_Package = static_cast<SubstanceArchive*>(
        ResolveOfClass(m_SubstancePackage.GetInstanceID(), SubstanceArchive::kClassID, threaded));
    if (m_Package == nullptr)
    {
        // The id that did not resolve is dropped. A baked material carries on without its package;
        // with another loading behaviour it is marked broken and its images and outputs stay
        // unresolved.
        m_SubstancePackage.SetInstanceID(0);
        if (m_LoadingBehavior != kBehaviorBaked)
        {
            MarkBroken();
            return;
        }
    }
    size_t image = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != SubstanceInput::kInternalImage)
            continue;
        // Slots count image inputs only, not positions in m_Inputs: for scalar, image, scalar,
        // image the second image lands in slot 1. Slots from an earlier call are reused.
        if (m_ImageInputs.size() <= image)
            m_ImageInputs.push_back(nullptr);
        Texture2D* texture = static_cast<Texture2D*>(
            ResolveOfClass(input.value.texture.GetInstanceID(), Texture2D::kClassID, threaded));
        // A missing image is tolerated, unlike a missing output: its id is cleared and its slot
        // holds null.
        if (texture == nullptr)
            input.value.texture.SetInstanceID(0);
        m_ImageInputs[image++] = texture;
    }
    m_TexturePointers.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = static_cast<ProceduralTexture*>(
            ResolveOfClass(m_Textures[i].GetInstanceID(), ProceduralTexture::kClassID, threaded));
        // Slot i mirrors m_Textures[i]. The first missing output ends the loop, so later slots
        // keep whatever they held before, null if they are new.
        m_TexturePointers[i] = texture;
        if (texture == nullptr)
        {
            MarkBroken();
            return;
        }
        texture->SetMaterialIfUnset(this);
    }
}

void ProceduralMaterial::ReleaseSubstanceData()
{
    if (m_LinkedData != nullptr)
    {
        // The last holder releases the handle first, then the data behind it, then the shared
        // record. Other holders only lower the count.
        if (m_LinkedData->referenceCount == 1)
        {
            substanceHandleRelease(m_LinkedData->handle);
            // Linked bytes that are the package's own buffer, recognised by comparing pointers,
            // must survive for the package; a private copy is freed here.
            const bool packageOwns = (m_Flags & kFlagShareLinkedData) != 0 && m_Package != nullptr &&
                                     m_LinkedData->linkedData == m_Package->GetLinkedData();
            if (!packageOwns && m_LinkedData->linkedData != nullptr)
                TARNE_FREE(kMemSubstance, const_cast<uint8_t*>(m_LinkedData->linkedData));
            TARNE_FREE(kMemSubstance, m_LinkedData);
        }
        else
            --m_LinkedData->referenceCount;
    }
    m_LinkedData = nullptr;
    // With the handle let go, every input is marked for upload again, even when another material
    // still holds the data.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kFlagNeedsUpload;
}

void ProceduralMaterial::SetInputValueImmediate(const std::string& name, SubstanceValue value)
{
    MutexLock lock(InputsLock());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    // Clamps the local copy before it is stored, so m_Inputs does not receive the raw scalars.
    // Only the components of the input's type are written; the rest keep their old values.
    input->ClampValue(value.scalar);
    if (input->type == SubstanceInput::kTypeTexture)
        input->value.texture = value.texture;
    else
        for (int i = 0; i < SubstanceComponentCount(input->internalType); ++i)
            input->value.scalar[i] = value.scalar[i];
    input->flags |= SubstanceInput::kFlagValueChanged;
    // Changing an input that was packed as fixed means the linked data no longer fits. The flag is
    // cleared first, then the old data is released and this material is packed again by itself,
    // all with the inputs lock held. Later changes skip this while the flag stays clear.
    if ((m_Flags & kFlagFixedInputs) != 0 && input->IsFixedInput())
    {
        m_Flags &= ~kFlagFixedInputs;
        ReleaseSubstanceData();
        std::vector<ProceduralMaterial*> alone = {this};
        PackSubstances(alone);
    }
}

void ProceduralMaterial::SetProceduralValue(const std::string& name, const float value[4])
{
    MutexLock lock(InputsLock());
    // Unknown names are dropped here, before they reach the queue.
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue substanceValue;
    // Copies the whole scalar array whatever the input's type, so value must point at four floats
    // even for a single number.
    std::memcpy(substanceValue.scalar, value, sizeof(substanceValue.scalar));
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->SetInput(*this, name, substanceValue);
}

void ProceduralMaterial::RebuildTextures()
{
    // A pending clone first gets its own textures, which also queues it for linking. Otherwise a
    // baked material keeps its textures while the world plays, and the rest ask the queue for a
    // rebuild.
    if ((m_Flags & kFlagClone) != 0)
        SetupClonedTextures();
    else if (IsWorldPlaying() && m_LoadingBehavior == kBehaviorBaked)
        return;
    else if (ProceduralQueue* queue = GetProceduralQueue())
        queue->RequestRebuild(*this);
}

void ProceduralMaterial::SetupClonedTextures()
{
    // Cleared before the early return too, so the setup is tried once and later rebuilds take the
    // normal path.
    m_Flags &= ~kFlagClone;
    if (IsWorldPlaying() && m_LoadingBehavior == kBehaviorBaked)
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = static_cast<ProceduralTexture*>(
            ResolveOfClass(entry.GetInstanceID(), ProceduralTexture::kClassID, false));
        if (source == nullptr)
            continue;
        // The entry is redirected from the source's texture to a copy made for this material.
        // Entries that do not resolve keep their id, and ResolveReferences then marks the material
        // broken.
        entry.SetInstanceID(ProceduralTexture::Clone(*source, this)->GetInstanceID());
    }
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kFlagNeedsUpload;
    // The clone's own outputs replace the source's.
    m_TexturePointers.clear();
    // Must follow the loop above, since it looks up the new ids. The pointers were emptied first
    // so that stopping early cannot leave one of the source's textures in a later slot.
    ResolveReferences(false);
    if (m_LoadingBehavior == kBehaviorGenerateWhilePlaying)
        m_Flags |= kFlagGenerateAtLoad;
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->QueueForLinking(*this);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    ProceduralMaterial* clone = CreateProceduralMaterial(kMemBaseObject, kAwakeFromCode);
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_Textures = m_Textures;
    clone->m_Inputs = m_Inputs;
    // Drops the source's fixed-input flag and sets the clone flag, which makes the next
    // RebuildTextures copy the outputs. Until then m_Textures holds the source's ids. Linked data
    // is not attached here.
    clone->m_Flags = (m_Flags & ~(kFlagClone | kFlagFixedInputs | kFlagShareLinkedData)) | kFlagClone |
                     kFlagShareLinkedData;
    clone->m_LoadingBehavior = m_LoadingBehavior;
    clone->ResolveReferences(false);
    return clone;
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds and time in seconds: with rate 40 and a last update at 1.0,
    // nothing happens up to 1.04. A time earlier than the last one updates at once, so a clock
    // that restarts does not stall the animation.
    if (time >= m_LastAnimationTime && time <= m_LastAnimationTime + float(m_AnimationUpdateRate) / 1000.0f)
        return;
    m_LastAnimationTime = time;
    const float value[4] = {time, 0, 0, 0};
    // The value goes in before the rebuild is requested. A material without a "$time" input
    // ignores it but is still rebuilt.
    SetProceduralValue("$time", value);
    RebuildTextures();
}

void ProceduralMaterial::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    ResolveReferences(true);
    // On-demand and baked materials are not queued for linking at this stage.
    if (m_LoadingBehavior != kBehaviorOnDemand && m_LoadingBehavior != kBehaviorBaked)
        if (ProceduralQueue* queue = GetProceduralQueue())
            queue->QueueForLinking(*this);
}

void ProceduralMaterial::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    ProceduralQueue* queue = GetProceduralQueue();
    // Skipping the resolve also skips the rebuild request, but the material is still added to the
    // queue's list.
    if ((awakeMode & kAwakeSkipResolve) == 0)
    {
        ResolveReferences(false);
        if (queue != nullptr)
            queue->RequestRebuild(*this);
    }
    if (queue != nullptr)
        queue->AddMaterial(*this);
}

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        // Remapping touches only object references, so the plain fields are left out. Every
        // input's texture is visited, whatever the input's type.
        transfer.Transfer(m_Textures, "m_Textures");
        transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
        for (SubstanceInput& input : m_Inputs)
            transfer.Transfer(input.value.texture, "texture");
    }
    else
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_Textures, "m_Textures");
        transfer.Transfer(m_Flags, "m_Flags");
        // Older files kept generate-at-load in bit 0x1; the field that follows overrides it.
        if constexpr (TransferFunction::IsReading())
        {
            // Has to run between reading the flags and reading m_LoadingBehavior. Flags of 0x9
            // become behaviour 1 and flags 0x8.
            m_LoadingBehavior = int(m_Flags & kFlagLegacyGenerateAtLoad);
            m_Flags &= ~kFlagLegacyGenerateAtLoad;
        }
        transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
        transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
        transfer.Transfer(m_Inputs, "m_Inputs");
        transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
        transfer.Transfer(m_Hash, "m_Hash");
    }
}

TARNE_IMPLEMENT_TRANSFERS(ProceduralMaterial)
} // namespace Tarne
