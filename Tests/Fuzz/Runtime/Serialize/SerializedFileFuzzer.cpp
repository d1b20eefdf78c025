// Feeds mutated serialized files to the reader: the header and metadata checks, then every
// object of an accepted file is read into a new object of its class. Nothing may be read or
// allocated beyond what the file holds (the sanitizers check), and an accepted table must be
// sorted and inside the file.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of files in every layout with the engine's
// own writer and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleAnimator.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/WorldParticleCollider.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
// Scene settings whose tome has two cells and two objects.
SceneSettings* CreateSeedSceneSettings()
{
    // The two cells touch at x = 4: the first ends there and the second runs from 4 to 8. Each
    // object fills one cell, with ids 0 and 1.
    OcclusionBuildInput input;
    OcclusionKit::Box cell;
    cell.max[0] = cell.max[1] = cell.max[2] = 4;
    input.cells = {cell, cell};
    input.cells[1].min[0] = 4;
    input.cells[1].max[0] = 8;
    input.objects = {{0, input.cells[0]}, {1, input.cells[1]}};
    const std::vector<uint8_t> tome = BuildOcclusionTome(input);
    SceneSettings* settings = CreateObject<SceneSettings>();
    settings->LoadPVSData(tome.data(), tome.size());
    // One entry for each of the two objects given to the builder above.
    settings->m_PVSObjectsArray.resize(2);
    return settings;
}

// Handed to InitializeEngineClasses, which has to run before SeedFile or the reader creates
// objects of these classes. The middle callback is the post-initialisation one, which only
// RenderSettings supplies here.
void RegisterFuzzedClasses()
{
    RegisterClassCallbacks<SceneSettings, &SceneSettings::InitializeClass, nullptr, &SceneSettings::CleanupClass>();
    RegisterClassCallbacks<OcclusionArea, &OcclusionArea::InitializeClass, nullptr, &OcclusionArea::CleanupClass>();
    RegisterClassCallbacks<LODGroup, &LODGroup::InitializeClass, nullptr, &LODGroup::CleanupClass>();
    RegisterClassCallbacks<Camera, &Camera::InitializeClass, nullptr, &Camera::CleanupClass>();
    RegisterClassCallbacks<RenderSettings, &RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                           &RenderSettings::CleanupClass>();
    RegisterClassCallbacks<Light, &Light::InitializeClass, nullptr, &Light::CleanupClass>();
    RegisterClassCallbacks<Flare>();
    RegisterClassCallbacks<ParticleSystemRenderer>();
    RegisterClassCallbacks<EllipsoidParticleEmitter>();
    RegisterClassCallbacks<ParticleAnimator>();
    RegisterClassCallbacks<ParticleRenderer>();
    RegisterClassCallbacks<WorldParticleCollider>();
}

// Attaches component to go.
void Attach(GameObject& go, Component& component)
{
    // The link is made in both directions, and both must be undone before either object is
    // destroyed. The container holds a plain pointer, so the component still has to be destroyed
    // separately.
    go.GetComponentContainerInternal().push_back({component.GetClassID(), &component});
    component.SetGameObjectInternal(&go);
}

// A game object with a component, an occlusion area, a LOD group of two levels, an orthographic
// camera (its flag is followed by an alignment), a spot light with shadows, a particle system
// renderer drawing mesh copies and the legacy particle family (an ellipsoid emitter, an animator, a
// sheet-animated sorted renderer, a world collider), a tag manager, scene settings, render settings
// with fog and a flare of two elements, in one file.
std::vector<uint8_t> SeedFile(const SerializedFileLayout& layout)
{
    // The objects go through a fixed order: create and link, place, add to the writer, unlink,
    // destroy, and only then build the bytes. A class added to the seed needs a line in each of
    // these steps.
    SerializedObjectPlacement placement;
    GameObject* go = CreateObject<GameObject>();
    go->SetName("Seed");
    Component* component = CreateObject<Component>();
    go->GetComponentContainerInternal().push_back({component->GetClassID(), component});
    component->SetGameObjectInternal(go);
    OcclusionArea* area = CreateObject<OcclusionArea>();
    area->Reset();
    go->GetComponentContainerInternal().push_back({area->GetClassID(), area});
    area->SetGameObjectInternal(go);
    LODGroup* group = CreateObject<LODGroup>();
    group->SetSize(2);
    LOD near, far;
    near.screenRelativeHeight = 0.5f;
    far.screenRelativeHeight = 0.1f;
    group->SetLODs({near, far});
    go->GetComponentContainerInternal().push_back({group->GetClassID(), group});
    group->SetGameObjectInternal(go);
    Camera* camera = CreateObject<Camera>();
    camera->Reset();
    // Follows Reset so that the values set here replace the defaults; the other objects set up
    // below keep the same order.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetCullingMask(0x7fu);
    go->GetComponentContainerInternal().push_back({camera->GetClassID(), camera});
    camera->SetGameObjectInternal(go);
    Light* light = CreateObject<Light>();
    light->Reset();
    light->SetType(kLightSpot);
    light->SetSpotAngle(45.0f);
    light->SetShadowType(1);
    light->SetCullingMask(0x3u);
    go->GetComponentContainerInternal().push_back({light->GetClassID(), light});
    light->SetGameObjectInternal(go);
    auto* particles = CreateObject<ParticleSystemRenderer>();
    particles->Reset();
    particles->GetSettings().m_RenderMode = 4;
    Attach(*go, *particles);
    auto* emitter = CreateObject<EllipsoidParticleEmitter>();
    emitter->Reset();
    emitter->minSize = 0.3f;
    Attach(*go, *emitter);
    auto* animator = CreateObject<ParticleAnimator>();
    animator->Reset();
    animator->sizeGrow = 0.5f;
    Attach(*go, *animator);
    auto* legacy = CreateObject<ParticleRenderer>();
    legacy->Reset();
    legacy->m_StretchParticles = ParticleRenderer::kSortedBillboard;
    legacy->xTile = 4;
    Attach(*go, *legacy);
    auto* collider = CreateObject<WorldParticleCollider>();
    collider->Reset();
    collider->sendMessages = true;
    Attach(*go, *collider);
    RenderSettings* render = CreateObject<RenderSettings>();
    render->Reset();
    render->SetFog(true);
    render->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.25f, 1.0f));
    Flare* flare = CreateObject<Flare>();
    flare->Reset();
    flare->SetName("Glint");
    flare->SetTextureLayout(3);
    flare->GetElements().push_back(FlareElement());
    TagManager* tags = CreateObject<TagManager>();
    SceneSettings* settings = CreateSeedSceneSettings();
    // Every object gets its path id in "seed" before the writer adds the first one, because the
    // game object is written first and refers to components placed further down, such as the
    // camera at 7. The name matches the one given to the writer, and the ids must equal those
    // passed to AddObject.
    placement.Place(*go, "seed", 1);
    placement.Place(*component, "seed", 2);
    placement.Place(*tags, "seed", 3);
    placement.Place(*area, "seed", 4);
    placement.Place(*settings, "seed", 5);
    placement.Place(*group, "seed", 6);
    placement.Place(*camera, "seed", 7);
    placement.Place(*light, "seed", 8);
    placement.Place(*render, "seed", 9);
    placement.Place(*flare, "seed", 10);
    placement.Place(*particles, "seed", 11);
    placement.Place(*emitter, "seed", 12);
    placement.Place(*animator, "seed", 13);
    placement.Place(*legacy, "seed", 14);
    placement.Place(*collider, "seed", 15);
    SerializedFileWriter writer("seed", &placement, layout);
    // Ids are added in ascending order, the order that LLVMFuzzerTestOneInput demands of an
    // accepted object table.
    writer.AddObject(1, *go);
    writer.AddObject(2, *component);
    writer.AddObject(3, *tags);
    writer.AddObject(4, *area);
    writer.AddObject(5, *settings);
    writer.AddObject(6, *group);
    writer.AddObject(7, *camera);
    writer.AddObject(8, *light);
    writer.AddObject(9, *render);
    writer.AddObject(10, *flare);
    writer.AddObject(11, *particles);
    writer.AddObject(12, *emitter);
    writer.AddObject(13, *animator);
    writer.AddObject(14, *legacy);
    writer.AddObject(15, *collider);
    // Gives the seed a non-empty table of external files for the mutations to work on. No object
    // above is placed in that file.
    FileIdentifier external;
    external.pathName = "sharedassets0.assets";
    writer.AddExternal(external);
    // The links are cut only now, since the game object had to be written with its components.
    // Once both directions are gone, no destructor can follow a pointer to an object destroyed
    // earlier in the list, and go can be the first to be destroyed.
    go->GetComponentContainerInternal().clear();
    component->SetGameObjectInternal(nullptr);
    area->SetGameObjectInternal(nullptr);
    group->SetGameObjectInternal(nullptr);
    camera->SetGameObjectInternal(nullptr);
    light->SetGameObjectInternal(nullptr);
    for (Component* c : std::initializer_list<Component*>{particles, emitter, animator, legacy, collider})
        c->SetGameObjectInternal(nullptr);
    // Names all fifteen objects, linked or not. SeedFile runs once per layout, so one left out
    // would stay registered and pile up with each call.
    for (Object* object : std::initializer_list<Object*>{go, component, tags, area, settings, group, camera, light,
                                                         render, flare, particles, emitter, animator, legacy, collider})
        Object::DestroyAndUnregister(object);
    // The objects no longer exist here, so the build has to work from what AddObject already
    // stored in the writer.
    return writer.Build();
}

// Six versions in two byte orders give twelve files: seed0 is version 9 little-endian, seed1 the
// same version big-endian, and seed11 version 4 big-endian.
void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (uint32_t version : {9u, 8u, 7u, 6u, 5u, 4u})
        for (bool bigEndian : {false, true})
        {
            SerializedFileLayout layout;
            layout.version = version;
            layout.bigEndian = bigEndian;
            // Only version 7 gets long path ids, which makes seed4 and seed5 the two files with
            // that layout.
            layout.longPathIDs = version == 7;
            const std::vector<uint8_t> bytes = SeedFile(layout);
            WriteBytesToFile(bytes.data(), bytes.size(), folder + "/seed" + std::to_string(index++));
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceConsole(); // before the engine's start-up reports
    ExecuteRuntimeInitializeCallbacks();
    InitializeEngineClasses(&RegisterFuzzedClasses);
    // Comes last because it may call WriteSeeds, which creates objects and therefore needs the
    // start-up callbacks and the class registration done.
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader is given a single block below, so an input that would need a second one is
    // skipped. An input of exactly one block still runs.
    if (size > SerializedFile::kMemoryBlockSize)
        return 0;
    std::vector<uint8_t> block(data, data + size);
    // The reader expects a full block, so the rest is filled with zeros while the true length is
    // passed separately as size. That is why the range check below compares with size and not with
    // the length of the block.
    block.resize(SerializedFile::kMemoryBlockSize, 0);
    uint8_t* blocks[] = {block.data()};
    SerializedFile file;
    if (!file.InitializeMemory(blocks, size, 0, 0))
    {
        // Refusing a file is a normal outcome, but it must not leave entries of a partly read
        // table behind.
        if (!file.GetObjects().empty())
            __builtin_trap();
        return 0;
    }
    const std::vector<SerializedObjectInfo>& objects = file.GetObjects();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // Path ids must rise strictly, so a duplicate such as 3, 3 traps as well as a wrong order.
        // The sum is taken in 64 bits because in 32 bits a start of 0xFFFFFFF0 with a size of 0x20
        // would wrap to 0x10 and seem to fit. An object may end exactly at size.
        if ((i > 0 && objects[i - 1].pathID >= objects[i].pathID) ||
            uint64_t(objects[i].byteStart) + objects[i].byteSize > size)
            __builtin_trap();
    }
    // Walks a copy of the table, so the loop does not depend on the file's own vector staying
    // unchanged while ReadObject works on that file.
    for (const SerializedObjectInfo& entry : std::vector<SerializedObjectInfo>(objects))
    {
        Object* object = nullptr;
        // An entry that yields no object is skipped and not treated as an error, since a mutated
        // file may name a class or hold data that cannot be read.
        file.ReadObject(entry.pathID, 0, CreateNormal, false, nullptr, object);
        if (object == nullptr)
            continue;
        // Read references are ids no file knows; unlink them so that destruction resolves nothing.
        if (auto* go = dynamic_pptr_cast<GameObject>(object))
            go->GetComponentContainerInternal().clear();
        if (auto* component = dynamic_pptr_cast<Component>(object))
            component->SetGameObjectInternal(nullptr);
        // Each object is destroyed before the next entry is read, so nothing piles up within an
        // input or carries over to the next one.
        Object::DestroyAndUnregister(object);
    }
    return 0;
}
