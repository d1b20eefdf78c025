/*
 * Links the packages of a list of procedural materials into one block of data that the materials
 * share through a single kit handle. PackSubstances drives the work: it pushes each package into
 * one linker, has ShuffleOutputs declare the formatted outputs, selects them, links, opens a
 * handle on the result and looks up the inputs in it. While a package is pushed, LinkerUIDCallback
 * stores replaced identifiers in the material held by s_MaterialBeingPacked, so that global has to
 * be set first. A failure tied to one material drops only that one, while a failure of the common
 * link or handle breaks every material still in the packing.
 */
#include "Runtime/Textures/Procedural/SubstanceLinking.h"

#include "External/ProceduralKit/SubstanceKit.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralQueue.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
// Read by the linker's identifier callback while a packing runs.
ProceduralMaterial* s_MaterialBeingPacked = nullptr;

// Owns the context and the handle made from it. Both start null and the destructor frees whatever
// exists, so an early return or an Init that stopped halfway needs no cleanup of its own.
struct Linker
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;

    // With the identifier callback for the packing's linker; without it for identifier fetches.
    bool Init(bool withCallback)
    {
        if (substanceLinkerContextInit(&context, kSubstanceLinkerVersion, GetSubstanceEngineID()) != 0)
            return false;
        // The callback is set on the context before the handle is made from it.
        if (withCallback &&
            substanceLinkerContextSetCallback(context, kSubstanceLinkerCallbackUIDCollision, &LinkerUIDCallback) != 0)
            return false;
        return substanceLinkerHandleInit(&handle, context) == 0;
    }
    ~Linker() { Release(); }
    void Release()
    {
        // The handle goes before the context it was made from.
        if (handle != nullptr)
            substanceLinkerHandleRelease(handle);
        if (context != nullptr)
            substanceLinkerContextRelease(context);
        // Cleared so that a second call does nothing: PackSubstances releases early, and the
        // destructor runs later on the same object.
        handle = nullptr;
        context = nullptr;
    }
};

// For failures of the steps all materials share, which cannot be pinned on one of them.
void MarkAllBroken(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->MarkBroken();
}

// Step b: the package's identifiers of the inputs, from a throw-away link.
bool FetchInputIdentifiers(ProceduralMaterial& material)
{
    // The caller has already ruled out a null package.
    SubstanceArchive* package = material.GetSubstancePackage();
    Linker linker;
    const void* data = nullptr;
    size_t size = 0;
    // No callback here: s_MaterialBeingPacked already points at this material, and a callback
    // would write identifiers of the throw-away link into it.
    if (!linker.Init(false) ||
        substanceLinkerHandlePushAssemblyMemory(linker.handle, package->GetBufferData(), package->GetBufferSize()) !=
            0 ||
        substanceLinkerHandleLink(linker.handle, &data, &size) != 0)
    {
        ErrorAtLine("Failed to initialize substance linker", __LINE__, material.GetInstanceID());
        material.MarkBroken();
        return false;
    }
    SubstanceHandle* handle = nullptr;
    ProceduralQueue* queue = GetProceduralQueue();
    // The handle needs the queue's runtime context. Without a queue, or when the handle cannot be
    // opened, the identifiers stay as they were and the result is still true.
    if (queue != nullptr && substanceHandleInit(&handle, queue->GetRuntimeContext(), data, size, nullptr) == 0)
    {
        for (SubstanceInput& input : material.GetInputs())
        {
            // internalIndex still counts within the package's own inputs here. PackSubstances
            // later overwrites it with the index in the common link, so the identifiers have to be
            // read before that.
            SubstanceInputDesc desc;
            if (substanceHandleGetInputDesc(handle, input.internalIndex, &desc) == 0)
                input.internalIdentifier = desc.identifier;
        }
        // Released before the linker goes out of scope, because the handle was opened on data the
        // linker owns.
        substanceHandleRelease(handle);
    }
    return true;
}

// Serves both the shared record and the copy of the linked bytes. The result can be null, and what
// it returns goes back through TARNE_FREE with the same label.
void* AllocateLinked(size_t size)
{
    return TARNE_MALLOC_NULL(kMemSubstance, size, 32);
}
} // namespace

int SubstanceOutputFormatCode(int textureFormat)
{
    switch (textureFormat)
    {
    case kTexFormatDXT5:
        return 17;
    case kTexFormatPVRTC_RGBA4:
        return 7;
    case kTexFormatETC_RGB4:
        return 11;
    default:
        return 0;
    }
}

// Works in two stages: the switch decides where red, green, blue and alpha each come from, then
// the loop lays the four out in the order the output format wants.
SubstanceLinkerShuffle BuildChannelShuffle(const ProceduralTexture& texture,
                                           const std::vector<ProceduralTexture*>& textures,
                                           const ProceduralTexture** alphaSource)
{
    // One destination channel: the channel read from the source output, counted from 0 for red to
    // 3 for alpha, and the two ends of its range.
    struct Entry
    {
        int channel;
        float low, high;
    };
    Entry red{0, 0, 1}, green{1, 0, 1}, blue{2, 0, 1}, alpha{3, 0, 1};
    bool levels = false;
    // Alpha comes from the texture's own output unless an alpha source is found below.
    uint32_t alphaOutput = texture.GetLinkedUID();
    *alphaSource = nullptr;
    switch (texture.GetLightmapFormat())
    {
    // Red, green and blue all read channel 1 with the range ends swapped, and alpha reads channel
    // 0. In red-first order the source channels are 1, 1, 1, 0.
    case 3:
        red = green = blue = {1, 1.0f, 0.0f};
        alpha = {0, 0.0f, 1.0f};
        levels = true;
        break;
    // Channels keep their places; only green has its range ends swapped.
    case 4:
        red = {0, 0.0f, 1.0f};
        green = {1, 1.0f, 0.0f};
        blue = {2, 0.0f, 1.0f};
        alpha = {3, 0.0f, 1.0f};
        levels = true;
        break;
    default:
        alpha.channel = texture.GetType() == 5 ? 0 : 3;
        // Zero means no alpha source. Otherwise the first texture of the wanted type supplies its
        // channel 0 as alpha; when none matches, alpha stays with this texture's own output.
        if (texture.GetAlphaSource() != 0)
        {
            for (const ProceduralTexture* other : textures)
            {
                if (other != nullptr && other->GetType() == texture.GetAlphaSource())
                {
                    *alphaSource = other;
                    alphaOutput = other->GetLinkedUID();
                    alpha.channel = 0;
                    break;
                }
            }
        }
        break;
    }
    const Entry* order[4] = {&red, &green, &blue, &alpha};
    const Entry* argb[4] = {&alpha, &red, &green, &blue};
    // ARGB32 wants alpha in front: the default channels 0, 1, 2, 3 go out as 3, 0, 1, 2.
    const bool alphaFirst = texture.GetOutputTextureFormat() == kTexFormatARGB32;
    SubstanceLinkerShuffle shuffle{};
    for (int i = 0; i < 4; ++i)
    {
        const Entry* entry = alphaFirst ? argb[i] : order[i];
        // Compared by address, so alpha is recognised at either position. It is the only channel
        // that may name another texture's output.
        const bool isAlpha = entry == &alpha;
        shuffle.channels[i] = {isAlpha ? alphaOutput : texture.GetLinkedUID(), entry->channel, entry->low,
                               entry->high};
    }
    shuffle.useLevels = levels ? 1 : 0;
    return shuffle;
}

bool ShuffleOutputs(SubstanceLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                    std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        if (texture == nullptr)
            continue;
        // Saved before SetLinkedUID replaces it below; PackSubstances selects the outputs by this
        // earlier identifier.
        texture->SetPreFormatUID(texture->GetLinkedUID());
        // The flag is worked out anew: cleared here, then set again if an input turns out to alter
        // the texture.
        texture->SetUploadFlag(ProceduralTexture::kFlagAltered, false);
        const ProceduralTexture* alphaSource = nullptr;
        const SubstanceLinkerShuffle shuffle = BuildChannelShuffle(*texture, textures, &alphaSource);
        unsigned identifier = 0;
        if (substanceLinkerHandleSetOutputFormat(linker, &identifier,
                                                 SubstanceOutputFormatCode(texture->GetOutputTextureFormat()), 0, 2,
                                                 &shuffle) != 0)
            return false;
        // From here on the linked identifier names the formatted output.
        texture->SetLinkedUID(identifier);
        for (SubstanceInput& input : inputs)
        {
            if (input.alteredTexturesUID.count(texture->GetPackageUID()) != 0)
                texture->SetUploadFlag(ProceduralTexture::kFlagAltered, true);
            // An input that changes the alpha source also changes this texture. If an input lists
            // only A, and B takes its alpha from A, the input lists both A and B afterwards.
            if (alphaSource != nullptr && input.alteredTexturesUID.count(alphaSource->GetPackageUID()) != 0)
            {
                input.alteredTexturesUID.insert(texture->GetPackageUID());
                texture->SetUploadFlag(ProceduralTexture::kFlagAltered, true);
            }
        }
    }
    return true;
}

// Kind 0 names an output and kind 1 an input; other kinds are ignored. The match is made on the
// package's identifiers, which stay fixed, and the replacement goes into the linked ones.
void LinkerUIDCallback(void* /*userData*/, unsigned kind, unsigned identifier, unsigned newIdentifier)
{
    ProceduralMaterial* material = s_MaterialBeingPacked;
    // Null outside the per-material loop of PackSubstances, so later linker calls change nothing.
    if (material == nullptr)
        return;
    if (kind == 0)
    {
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture != nullptr && texture->GetPackageUID() == identifier)
            {
                texture->SetLinkedUID(newIdentifier);
                return;
            }
    }
    else if (kind == 1)
    {
        // This match only works once internalIdentifier is filled, which is why
        // FetchInputIdentifiers runs before the push.
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == identifier)
            {
                input.linkedIdentifier = newIdentifier;
                return;
            }
    }
}

// Reports its result only through the materials: each one ends up broken or attached to the shared
// record. The list must hold no null entries, and materials already broken are left out.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    Linker linker;
    if (!linker.Init(true))
    {
        ErrorAtLine("Failed to initialize substance linker", __LINE__);
        MarkAllBroken(materials);
        return;
    }

    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
    {
        if (material->IsBroken())
            continue;
        SubstanceArchive* package = material->GetSubstancePackage();
        if (package == nullptr)
        {
            // Packing needs the package; a material without one never links.
            material->MarkBroken();
            continue;
        }
        s_MaterialBeingPacked = material;
        // Linked identifiers start out equal to the package's; the callback then overwrites those
        // the linker replaces. Doing this after the push would wipe the replacements.
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture != nullptr)
                texture->SetLinkedUID(texture->GetPackageUID());
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        // The first input speaks for all of them: an identifier of 0 means they have not been
        // fetched yet.
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !FetchInputIdentifiers(*material))
            continue;
        for (SubstanceInput& input : inputs)
            input.linkedIdentifier = input.internalIdentifier;
        // Materials in the list can use the same package, which is pushed into this linker only
        // once.
        if (package->m_Pushed == 0)
        {
            if (substanceLinkerHandlePushAssemblyMemory(linker.handle, package->GetBufferData(),
                                                        package->GetBufferSize()) != 0)
            {
                ErrorAtLine("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", __LINE__,
                            material->GetInstanceID());
                material->MarkBroken();
                continue;
            }
            package->m_Pushed = 1;
        }
        if (!ShuffleOutputs(linker.handle, material->GetTextures(), inputs))
        {
            ErrorAtLine("Failed to pack substance (ShuffleOutputs)", __LINE__, material->GetInstanceID());
            material->MarkBroken();
            continue;
        }
        // Fixed inputs are given to the linker as constant values, so they may be absent from the
        // linked data; the input lookup below allows for that.
        if ((material->GetProceduralFlags() & ProceduralMaterial::kFlagFixedInputs) != 0)
        {
            for (const SubstanceInput& input : inputs)
            {
                if (!input.IsFixedInput())
                    continue;
                int value[4];
                // All four scalars are converted whatever the input's type. A plain cast of a
                // float outside the range of int would be undefined.
                for (int i = 0; i < 4; ++i)
                    value[i] = SaturatingFloatToInt(input.value.scalar[i]);
                // A refusal ends the fixing of further inputs, but the material is still packed.
                if (substanceLinkerHandleInputOp(linker.handle, input.linkedIdentifier, value) != 0)
                    break;
            }
        }
        packed.push_back(material);
    }
    s_MaterialBeingPacked = nullptr;

    // The marks are only valid for this linker: a mark left behind would make the next packing
    // skip a push it needs. The whole list is walked, not just packed, since a material dropped
    // after its push has a marked package too.
    auto clearPushed = [&] {
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* package = material->GetSubstancePackage())
                package->m_Pushed = 0;
    };
    if (!packed.empty() && substanceLinkerHandleSelectOutputs(linker.handle, 2, 0) != 0)
    {
        ErrorAtLine("Failed to pack substances (substanceLinkerHandleSelectOutputs)", __LINE__);
        MarkAllBroken(packed);
        clearPushed();
        return;
    }
    // Walks backwards so that erasing entry i moves only entries already visited. With three
    // materials, dropping index 1 moves the last one to 1, and the loop goes on at 0.
    for (size_t i = packed.size(); i-- > 0;)
    {
        ProceduralMaterial* material = packed[i];
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (texture == nullptr)
                continue;
            if (substanceLinkerHandleSelectOutputs(linker.handle, 1, texture->GetPreFormatUID()) != 0)
            {
                ErrorAtLine("Failed to pack substance (Substance_Linker_Select_Select)", __LINE__,
                            material->GetInstanceID());
                material->MarkBroken();
                packed.erase(packed.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    if (packed.empty())
    {
        clearPushed();
        return;
    }

    SubstanceLinkedData* record = static_cast<SubstanceLinkedData*>(AllocateLinked(sizeof(SubstanceLinkedData)));
    if (record == nullptr)
    {
        ErrorAtLine("Could not allocate memory for Substance data (PackSubstances)", __LINE__);
        MarkAllBroken(packed);
        clearPushed();
        return;
    }
    // The allocator returns raw memory, so the member defaults have to be set before the record is
    // used.
    new (record) SubstanceLinkedData();

    // Only a packing of exactly one material can share data with its package, since a link of
    // several would hold the others' content as well.
    ProceduralMaterial* single = packed.size() == 1 ? packed.front() : nullptr;
    const bool shares = single != nullptr &&
                        (single->GetProceduralFlags() & ProceduralMaterial::kFlagShareLinkedData) != 0;
    size_t linkedSize = 0;
    bool ownCopy = false;
    if (shares && single->GetSubstancePackage()->HasLinkedData())
        record->linkedData = single->GetSubstancePackage()->GetLinkedData();
    else
    {
        // Points into memory of the linker and is valid until linker.Release below.
        const void* data = nullptr;
        if (substanceLinkerHandleLink(linker.handle, &data, &linkedSize) != 0)
        {
            ErrorAtLine("Failed to pack substances (substanceLinkerHandleLink)", __LINE__,
                        packed.front()->GetInstanceID());
            MarkAllBroken(packed);
            TARNE_FREE(kMemSubstance, record);
            clearPushed();
            return;
        }
        // On success the package owns the bytes and the record only points at them. On failure the
        // packing goes on with a private copy.
        if (shares && single->GetSubstancePackage()->SaveLinkedData(data, linkedSize))
            record->linkedData = single->GetSubstancePackage()->GetLinkedData();
        else
        {
            if (shares)
                WarningAtLine(std::string("Failed to save SBSBIN data for material ") + single->GetName(), __LINE__,
                              single->GetInstanceID());
            uint8_t* copy = static_cast<uint8_t*>(AllocateLinked(linkedSize));
            if (copy == nullptr)
            {
                ErrorAtLine("Could not allocate memory for Substance linked data", __LINE__);
                MarkAllBroken(packed);
                TARNE_FREE(kMemSubstance, record);
                clearPushed();
                return;
            }
            std::memcpy(copy, data, linkedSize);
            record->linkedData = copy;
            // Tells freeRecord that the bytes belong to the record and not to the package.
            ownCopy = true;
        }
    }
    clearPushed();
    // The linker's data is gone from here on; the record holds its own or the package's.
    linker.Release();

    ProceduralQueue* queue = GetProceduralQueue();
    // Only for a record that no material has been attached to.
    auto freeRecord = [&] {
        if (ownCopy)
            TARNE_FREE(kMemSubstance, const_cast<uint8_t*>(record->linkedData));
        TARNE_FREE(kMemSubstance, record);
    };
    if (queue == nullptr ||
        substanceHandleInit(&record->handle, queue->GetRuntimeContext(), record->linkedData, linkedSize, nullptr) != 0)
    {
        ErrorAtLine("Failed to pack substances (substanceHandleInit)", __LINE__, packed.front()->GetInstanceID());
        MarkAllBroken(packed);
        freeRecord();
        return;
    }

    bool attached = false;
    for (ProceduralMaterial* material : packed)
    {
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        bool missing = false;
        for (SubstanceInput& input : inputs)
        {
            // Indices in the common link differ from those in a package, so each input is searched
            // for by its linked identifier. The search ends at the first index the kit refuses.
            input.internalIndex = SubstanceInput::kMissingIndex;
            SubstanceInputDesc desc;
            for (unsigned index = 0; substanceHandleGetInputDesc(record->handle, index, &desc) == 0; ++index)
                if (desc.identifier == input.linkedIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            const bool fixedAway = (material->GetProceduralFlags() & ProceduralMaterial::kFlagFixedInputs) != 0 &&
                                   input.IsFixedInput();
            // A fixed input may have vanished from the link. The loss of an input that is not
            // fixed breaks this material, and the others carry on.
            if (input.internalIndex == SubstanceInput::kMissingIndex && !fixedAway)
                missing = true;
        }
        if (missing)
        {
            ErrorAtLine("Failed to pack substances (SubstanceInputDesc)", __LINE__, material->GetInstanceID());
            material->MarkBroken();
            continue;
        }
        material->AttachLinkedData(record);
        attached = true;
    }
    // No material took the record, so it is freed here. The handle goes first because it was
    // opened on the linked bytes.
    if (!attached)
    {
        substanceHandleRelease(record->handle);
        freeRecord();
    }
}
} // namespace Tarne
