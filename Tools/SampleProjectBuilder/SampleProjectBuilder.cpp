/*
 * Turns a JSON project description into serialized data files by making real engine objects,
 * filling them in and writing them out. BuildSampleProjectFromFile loads the text,
 * BuildSampleProject parses it and joins shared object lists, and Builder then works in fixed
 * passes: images, object creation, tags, component links, values, parents, writing. References are
 * looked up by file and path id through an index over the object list, so creation has to finish
 * before the passes that resolve them. Helpers report bad input by throwing, and the two entry
 * points turn that into false and an error text.
 */
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleAnimator.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"

#include <functional>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Rotations.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Tools/AudioFileWriter/AudioFileWriter.h"
#include "Tools/MeshGenerator/MeshGenerator.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"
#include "Tools/SampleProjectBuilder/DescribedFields.h"
#include "Tools/SampleProjectBuilder/LightProbeCells.h"
#include "Tools/SampleProjectBuilder/SampleAnimationValues.h"
#include "Tools/SampleProjectBuilder/SampleImages.h"
#include "Tools/SampleProjectBuilder/ScriptFieldValues.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;
using namespace SampleValues;

// One object to be written: its place, its description and the live engine object. The values
// pointer refers to JSON held elsewhere (the description or one of the builder's own lists), which
// must not move while the builder lives. Copying a record copies the pointers alone; the entry in
// m_Objects is the one through which the object is destroyed.
struct DescribedObject
{
    std::string file;
    int32_t pathID = 0;
    const json* values = nullptr;
    Object* object = nullptr;
};

// Does the work of one Build call. Nothing is cleared between calls, so a second call with the
// same objects would meet the places already taken by the first and throw.
class Builder
{
public:
    // The description is kept by reference and the object records point into it, so it must
    // outlive the builder and stay unchanged in the meantime. The source folder is taken over as a
    // copy.
    Builder(const json& description, std::string sourceFolder)
        : m_Description(description), m_SourceFolder(std::move(sourceFolder))
    {
    }
    // Also runs when Build throws part-way, so the objects listed by then are released. Each one
    // drops its own links just before it goes, because the neighbours they lead to may already
    // have been destroyed earlier in the loop.
    ~Builder()
    {
        for (DescribedObject& described : m_Objects)
            if (described.object != nullptr)
                DestroyDescribed(described.object);
    }

    // Each pass covers all objects before the next one starts, which lets the description list
    // them in any order and refer forwards or across files. The first error ends the build with an
    // exception; images and files written before it stay on disk.
    void Build(const std::string& outputFolder)
    {
        m_DataFolder = AppendPathName(outputFolder, "Data");
        if (!CreateDirectoryRecursive(m_DataFolder))
            throw std::runtime_error("cannot create " + m_DataFolder);
        // Images first: textures are decoded from them.
        for (const json& image : m_Description.value("images", json::array()))
            WriteSampleImage(image, m_DataFolder);
        // From here on every described object exists, though still without values, so the later
        // passes can resolve references to any of them.
        CreateObjects();
        // Tags first: game objects name their tag.
        for (DescribedObject& described : m_Objects)
            if (auto* tags = dynamic_pptr_cast<TagManager>(described.object))
                ApplyTagManager(*tags, *described.values);
        // Game objects and their components joined before any values: a component's values may act
        // on the other components of its object (a collider's size attaches its shape to the body
        // beside it), whichever of them is described first.
        for (DescribedObject& described : m_Objects)
            WithOrigin(described, [&] { AttachComponents(described); });
        for (DescribedObject& described : m_Objects)
            WithOrigin(described, [&] { ApplyValues(described); });
        // Parents last: applying a transform's values resets it.
        for (DescribedObject& described : m_Objects)
            if (auto* transform = dynamic_pptr_cast<Transform>(described.object);
                transform != nullptr && described.values->contains("parent"))
            {
                // Both directions of the link are written directly, and the local position is not
                // recomputed, since "position" is already relative to the parent. Children are
                // appended in the order of m_Objects, so siblings keep the order in which they
                // were created.
                Transform* parent = ResolveTransform(described.values->at("parent"));
                transform->GetFatherInternal() = parent;
                parent->GetChildrenInternal().push_back(transform);
            }

        const std::string& dataFolder = m_DataFolder;
        for (const json& file : m_Description.at("files"))
        {
            // Objects belong to a file by its written name. The name under which the file will be
            // read may differ and goes to the writer alone.
            const std::string name = file.at("name").get<std::string>();
            // All writers share one placement table. It was filled for all files during creation,
            // so an object of the first file can refer to one in the last file before that file
            // has been written.
            SerializedFileWriter writer(ReadingName(file), &m_Placement);
            // Walks the whole list for each file, so the objects go to the writer in creation
            // order: the described ones with any generated bones right after their renderer, and
            // an added LightmapSettings at the end.
            for (DescribedObject& described : m_Objects)
                if (described.file == name)
                    WithOrigin(described, [&] { AddDescribedObject(writer, described); });
            if (!writer.WriteToFile(AppendPathName(dataFolder, name)))
                throw std::runtime_error("cannot write " + name);
        }
    }

private:
    // Makes an empty engine object for each description, in the order of files and then of their
    // object lists, and records where it belongs. No values are applied here, apart from what is
    // needed to find the class, the path id and the generated skeletons.
    void CreateObjects()
    {
        for (const json& file : m_Description.at("files"))
        {
            const std::string name = file.at("name").get<std::string>();
            for (const json& values : file.at("objects"))
            {
                // The record is made before the object, because WithOrigin reads the origin from
                // it when the class turns out to be unknown.
                DescribedObject described{name, values.at("pathID").get<int32_t>(), &values, nullptr};
                WithOrigin(described, [&] {
                    const std::string className = values.at("class").get<std::string>();
                    // An unknown class name yields a negative id and a class that cannot be
                    // instantiated yields null. Both end in the same error, so a record in
                    // m_Objects has an object.
                    const int classID = ClassRegistry::StringToClassID(className);
                    described.object = classID >= 0 ? Object::Produce(classID, 0, kMemBaseObject, CreateNormal) : nullptr;
                    if (described.object == nullptr)
                        throw std::runtime_error("class '" + className + "' cannot be made");
                });
                // The size before the push is the index the record is about to get: with 5 records
                // in the list the next one is number 5. Nothing else may be added between these
                // two steps. The key includes the file, so the same path id in two files is no
                // clash.
                if (!m_ByPlace.emplace(std::make_pair(name, described.pathID), m_Objects.size()).second)
                    throw std::runtime_error(name + " has path id " + std::to_string(described.pathID) + " twice");
                // Registered under the reading name, because references stored in other files must
                // name this one as the player opens it.
                m_Placement.Place(*described.object, ReadingName(file), described.pathID);
                m_Objects.push_back(described);
                // The bones are generated straight after their renderer's own record. The
                // renderer's values find them later by computing the same path ids.
                if (values.at("class") == "SkinnedMeshRenderer" && values.contains("skeleton"))
                    DescribeSkeleton(name, values);
            }
            AddMissingLightmapSettings(name, file);
        }
    }

    // Creates and registers an object from values the builder made up itself, with the same steps
    // as a described one. The JSON is moved into m_GeneratedValues first, since the record needs a
    // lasting address to point at. "pathID" and "class" must be present.
    void AddGenerated(const std::string& file, json values)
    {
        m_GeneratedValues.push_back(std::move(values));
        // A deque keeps its elements in place when another is pushed at the end, so this reference
        // and the pointers in earlier records stay valid.
        const json& stored = m_GeneratedValues.back();
        DescribedObject described{file, stored.at("pathID").get<int32_t>(), &stored, nullptr};
        const std::string className = stored.at("class").get<std::string>();
        described.object = Object::Produce(ClassRegistry::StringToClassID(className), 0, kMemBaseObject, CreateNormal);
        if (described.object == nullptr)
            throw std::runtime_error("class '" + className + "' cannot be made");
        if (!m_ByPlace.emplace(std::make_pair(file, described.pathID), m_Objects.size()).second)
            throw std::runtime_error(file + " has path id " + std::to_string(described.pathID) + " twice");
        m_Placement.Place(*described.object, file, described.pathID);
        m_Objects.push_back(described);
    }

    // A skinned renderer's "skeleton": {"generated": "HeroBody", "firstPathID", "parent" (the
    // transform the root bone hangs from), "trail": {"bone", and the trail renderer's values}}.
    // Bone b becomes a game object at firstPathID + 2b and its transform at firstPathID + 2b + 1,
    // named after the bone and placed in the bind pose; the trail takes firstPathID + 2 × bones.
    void DescribeSkeleton(const std::string& file, const json& rendererValues)
    {
        // Writes ordinary descriptions for the bones and leaves the rest to the normal passes:
        // component links, positions and parents are filled in later exactly as if the bones had
        // been listed by hand. Nothing in the engine objects is touched here.
        const json& skeleton = rendererValues.at("skeleton");
        if (skeleton.at("generated").get<std::string>() != "HeroBody")
            throw std::runtime_error("unknown skeleton " + skeleton.at("generated").dump());
        const std::vector<GeneratedBone> bones = GenerateHeroBody().bones;
        const int32_t first = skeleton.at("firstPathID").get<int32_t>();
        // Builds a reference in the "file" and "pathID" form for an object of the renderer's own
        // file, where all the generated objects are placed.
        const auto reference = [&](int32_t pathID) { return json{{"file", file}, {"pathID", pathID}}; };
        // Without a "trail" this is null, not an object, so the bone name below is never asked
        // for. A trail whose bone matches none of the generated names adds no object.
        const json trail = skeleton.value("trail", json());
        // With a first path id of 100 and 3 bones, the game objects take 100, 102 and 104, the
        // transforms 101, 103 and 105, and the trail 106. Whoever writes the description has to
        // keep this range free in the file.
        const int32_t trailID = first + 2 * int32_t(bones.size());
        for (size_t b = 0; b < bones.size(); ++b)
        {
            const int32_t id = first + 2 * int32_t(b);
            // The transform is listed first and the trail, if this bone carries it, after it. The
            // list becomes the game object's component order.
            json components = json::array({reference(id + 1)});
            const bool carriesTrail = trail.is_object() && trail.at("bone").get<std::string>() == bones[b].name;
            if (carriesTrail)
                components.push_back(reference(trailID));
            AddGenerated(file, {{"pathID", id}, {"class", "GameObject"}, {"name", bones[b].name}, {"active", true},
                                {"components", components}});
            const int parent = bones[b].parent;
            // Bone positions share one space, while a transform stores an offset from its parent.
            // A bone at (0, 1.5, 0) under one at (0, 1, 0) gets (0, 0.5, 0). The plain difference
            // is enough because the generated transforms are given neither rotation nor scale.
            const Vector3f local = parent < 0 ? bones[b].position : bones[b].position - bones[size_t(parent)].position;
            // A root bone takes the parent named by the skeleton, any other the transform of its
            // parent bone: with first 100 and parent 2 that is 105. The reference is resolved in
            // the later parent pass, so the bones need no particular order.
            AddGenerated(file, {{"pathID", id + 1}, {"class", "Transform"}, {"gameObject", reference(id)},
                                {"position", {local.x, local.y, local.z}},
                                {"parent", parent < 0 ? skeleton.at("parent") : reference(first + 2 * parent + 1)}});
            if (carriesTrail)
            {
                // A copy, because the description is constant. The three keys set here make it a
                // complete object description, and the rest goes on to ApplyTrailRendererValues.
                json values = trail;
                values["pathID"] = trailID;
                values["class"] = "TrailRenderer";
                values["gameObject"] = reference(id);
                AddGenerated(file, values);
            }
        }
    }

    // Accepts "mainData", "level0" and "level12", but not "levelA" or "level1.assets". The length
    // test is needed because all_of is true for an empty range, which would let plain "level"
    // through.
    static bool IsLevelFile(const std::string& name)
    {
        return name == "mainData" ||
               (name.size() > 5 && name.starts_with("level") &&
                std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }));
    }

    // Every level has its LightmapSettings; one the description leaves out gets the first path id
    // after the file's largest.
    void AddMissingLightmapSettings(const std::string& name, const json& file)
    {
        if (!IsLevelFile(name))
            return;
        // Starting from 0 gives path id 1 in a level without objects; listed ids 1, 2 and 7 give
        // 8.
        int32_t largest = 0;
        for (const json& values : file.at("objects"))
        {
            if (values.at("class").get<std::string>() == LightmapSettings::kClassName)
                return;
            largest = std::max(largest, values.at("pathID").get<int32_t>());
        }
        // Programs that do not register the class (the serialization tests) write levels without it.
        Object* settings = Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, CreateNormal);
        if (settings == nullptr)
            return;
        // The values hold nothing but the place and the class, so ApplyLightmapSettingsValues
        // later fills in its defaults. The list never moves its elements, which keeps the record's
        // pointer valid.
        const json& values = m_AddedValues.emplace_back(json{{"pathID", largest + 1}, {"class", "LightmapSettings"}});
        DescribedObject described{name, largest + 1, &values, settings};
        m_ByPlace.emplace(std::make_pair(name, described.pathID), m_Objects.size());
        m_Placement.Place(*described.object, ReadingName(file), described.pathID);
        m_Objects.push_back(described);
    }

    // "readAs": the name the reading side opens the file by when it differs from the written one
    // (the built-in resources file is read as "library/tarne default resources").
    static std::string ReadingName(const json& file)
    {
        // The default is worked out before the lookup, so "name" is required even when "readAs" is
        // given.
        return file.value("readAs", file.at("name").get<std::string>());
    }

    // An object's "origin" (where its description came from) heads the errors its values raise.
    template <class Step>
    static void WithOrigin(const DescribedObject& described, Step&& step)
    {
        // Without an origin an exception passes through with its own type. With one it is replaced
        // by a runtime_error whose text reads "origin: message", so callers must not depend on the
        // original exception type.
        if (!described.values->contains("origin"))
            return step();
        try
        {
            step();
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error(described.values->at("origin").get<std::string>() + ": " + e.what());
        }
    }

    // A script component's "scriptFields" follow its own fields: an object of values by name,
    // written in the order of its script's class in "scriptClasses" (Tools/GameContent/ScriptFields.cs
    // lists them), defaults where one is not named. By name, not by position: a field added to a
    // script must not shift the values stored after it.
    void AddDescribedObject(SerializedFileWriter& writer, DescribedObject& described) const
    {
        // An object without script fields is written by its own transfer alone. With them, the
        // writer also gets a step that adds the script's values behind the object's own fields, in
        // the order of the class layout.
        const json& values = *described.values;
        if (!values.contains("scriptFields"))
        {
            writer.AddObject(described.pathID, *described.object);
            return;
        }
        const json& fields = values.at("scriptFields");
        if (!fields.is_object())
            throw std::runtime_error("script fields are an object of values by name: " + fields.dump());
        // Looked up before the object is added, so an unlisted script class throws without a
        // half-described object reaching the writer.
        const json& layout = ScriptClassLayout(values);
        writer.AddObject(described.pathID, *described.object, [&](BinaryWriteTransfer& transfer) {
            // A reference among the values becomes the instance id of the object it names. It is
            // resolved with the behaviour's scope, so a name relative to its scene or prefab works
            // here too.
            WriteScriptFieldsByName(layout, fields, transfer, [&](const json& reference) {
                return ResolveIn(values, reference)->GetInstanceID();
            });
        });
    }

    // The stored fields of the behaviour's script class.
    const json& ScriptClassLayout(const json& values) const
    {
        // Follows the behaviour's "script" to the script's record, from there to its class and
        // namespace, and from those to the matching entry of "scriptClasses". The reference is
        // read directly as a file and a path id here, not as a name from "paths".
        const auto script = m_ByPlace.find(
            {values.at("script").at("file").get<std::string>(), values.at("script").at("pathID").get<int32_t>()});
        if (script == m_ByPlace.end())
            throw std::runtime_error("script fields by name without a script");
        // The names come from the script's description and not from the engine object, so this
        // does not depend on the script's values having been applied.
        const json& scriptValues = *m_Objects[script->second].values;
        const std::string className = scriptValues.at("className").get<std::string>();
        const std::string nameSpace = scriptValues.value("namespace", std::string());
        // A static empty array gives the loop something to refer to when the description has no
        // "scriptClasses"; the search then ends in the error below. Class and namespace must both
        // match, because two namespaces may use the same class name. An absent namespace counts as
        // the empty one on either side.
        static const json kNone = json::array();
        const auto classes = m_Description.find("scriptClasses");
        for (const json& entry : classes != m_Description.end() ? *classes : kNone)
            if (entry.at("class").get<std::string>() == className && entry.value("namespace", "") == nameSpace)
                return entry.at("fields");
        throw std::runtime_error("no stored fields are listed for the script class " + className);
    }

    // A file an object's values name under key: relative to the object's "sourceFolder" (the
    // folder of the description it was taken from) or else the source folder, unless absolute.
    std::string SourcePath(const json& values, const char* key) const
    {
        // With the folder "shared" and the name "hero.png" the result is "shared/hero.png".
        // AddSharedObjects stores the "sourceFolder" in objects it brings in, which lets files
        // from several folders meet in one project.
        const std::string name = values.at(key).get<std::string>();
        return IsAbsolutePath(name) ? name : AppendPathName(values.value("sourceFolder", m_SourceFolder), name);
    }

    // Hands the lookup to the animation functions, which do not know the builder. It wraps Resolve
    // and not ResolveIn, so names are looked up as they stand, without an object's scope. The
    // function holds this builder's pointer and must not be kept beyond its life.
    ResolveDescribedObject Resolver() const
    {
        return [this](const json& reference) { return Resolve(reference); };
    }

    // Returns a shared empty object when the description has no "paths", so callers can compare a
    // find with end() without asking first whether the table exists.
    const json& Paths() const
    {
        static const json kNone = json::object();
        const auto paths = m_Description.find("paths");
        return paths != m_Description.end() ? *paths : kNone;
    }

    // A named reference in the values of an object with a "scope" is first looked for as the
    // scope followed by the name: names within one scene or prefab are relative to it.
    Object* ResolveIn(const json& values, const json& reference) const
    {
        if (reference.is_string() && values.contains("scope"))
        {
            // With the scope "Town/" and the name "Door", "Town/Door" is tried first and plain
            // "Door" after it. A name inside the scope therefore hides a global one of the same
            // spelling.
            const json& paths = Paths();
            const auto named = paths.find(values.at("scope").get<std::string>() + reference.get<std::string>());
            if (named != paths.end())
                return Resolve(*named);
        }
        return Resolve(reference);
    }

    // A reference is {"file", "pathID"}, or a name of the description's "paths" ({name: reference}).
    Object* Resolve(const json& reference) const
    {
        // A name leads to another reference, which is resolved in turn, so one name may stand for
        // another until a file and path id is reached.
        if (reference.is_string())
        {
            const json& paths = Paths();
            const auto named = paths.find(reference.get<std::string>());
            if (named == paths.end())
                throw std::runtime_error("reference to nothing: " + reference.dump());
            return Resolve(*named);
        }
        // The file is the written name, as in the "files" list, even when the file has a "readAs".
        // A reference without "file" or "pathID" throws from at().
        const auto found =
            m_ByPlace.find({reference.at("file").get<std::string>(), reference.at("pathID").get<int32_t>()});
        if (found == m_ByPlace.end())
            throw std::runtime_error("reference to an undescribed object: " + reference.dump());
        // Never null: an unknown place has thrown already, and a record is listed only once its
        // object exists. The builder keeps ownership.
        return m_Objects[found->second].object;
    }


    // "image": a PNG or JPEG file of the data folder, or "imageFile": one of the source folder,
    // decoded with its mips.
    void ApplyTextureValues(Texture2D& texture, const json& values) const
    {
        // "imageFile" wins when both are given. An "image" is read back from the data folder,
        // which is why the images have to be written before any values are applied.
        const std::string path = values.contains("imageFile")
                                     ? SourcePath(values, "imageFile")
                                     : AppendPathName(m_DataFolder, values.at("image").get<std::string>());
        std::string bytes;
        if (!ReadStringFromFile(bytes, path))
            throw std::runtime_error("cannot read " + path);
        // The texture is set up with mipmaps before the load, because the loading function is
        // handed a texture and not a format of its own.
        texture.InitTexture(1, 1, kTexFormatARGB32, Texture2D::kInitMipMaps, 1);
        LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, false);
    }

    // The input manager stores its axes' keys by name and reads an unknown name as no key, and any
    // type but the three as an axis that never moves: a misspelt binding must not pass unseen.
    static void RefuseUnknownAxisKeys(const json& fields)
    {
        // Only checks and changes nothing; it has to run before the fields are applied. Parts that
        // do not have the expected shape are passed over here and left to the step that stores the
        // fields.
        if (!fields.is_object())
            return;
        static const std::vector<std::string> kAxesField{"m_Axes"};
        static const std::vector<std::string> kKeyFields{"positiveButton", "negativeButton", "altPositiveButton",
                                                         "altNegativeButton"};
        static const std::vector<std::string> kTypeField{"type"};
        for (const auto& [key, axes] : fields.items())
        {
            // Keys are compared through MatchDescribedFieldName, where an empty result means that
            // the key is not one of the given fields. Other lists of the input manager are
            // skipped.
            if (MatchDescribedFieldName(key, kAxesField).empty() || !axes.is_array())
                continue;
            for (size_t i = 0; i < axes.size(); ++i)
            {
                const json& axis = axes[i];
                if (!axis.is_object())
                    continue;
                // Gives messages that begin like: input axis 3 "Fire1". The name is fetched as
                // JSON and dumped, so an axis whose name is absent or not a string can still be
                // reported.
                const std::string where = "input axis " + std::to_string(i) + " " + axis.value("m_Name", json("")).dump();
                for (const auto& [field, value] : axis.items())
                {
                    // An empty string is a deliberate "no key" and passes. Any other text must be
                    // known to StringToKey, which answers 0 for a name it does not know.
                    if (!MatchDescribedFieldName(field, kKeyFields).empty() && value.is_string() &&
                        !value.get_ref<const std::string&>().empty() && StringToKey(value.get<std::string>()) == 0)
                        throw std::runtime_error(where + ": unknown key name " + value.dump() + " in " + field);
                    // The integer test comes first, so the number is read only from a value that
                    // holds one. A type of 3 is refused, and so is the text "1".
                    if (!MatchDescribedFieldName(field, kTypeField).empty() &&
                        (!value.is_number_integer() || value.get<int64_t>() < InputAxis::kKeyOrMouseButton ||
                         value.get<int64_t>() > InputAxis::kJoystickAxis))
                        throw std::runtime_error(where + ": type " + value.dump() +
                                                 " is not 0 (keys), 1 (mouse movement) or 2 (joystick axis)");
                }
            }
        }
    }

    // The manager object itself is not used: the stored form goes to a static function and takes
    // effect for the whole process. ApplyValues depends on that when it turns tag names into
    // numbers, so this pass must come before it.
    static void ApplyTagManager(TagManager&, const json& values)
    {
        TagManager::StoredForm stored;
        stored.tags = values.value("tags", std::vector<std::string>());
        // Held in a local, because items() refers to the object it is called on and a temporary
        // would be gone during the loop.
        const json layers = values.value("layers", json::object());
        for (const auto& [index, name] : layers.items())
        {
            // Layers are keyed by their number as text: "8" becomes 8, and a key that does not
            // start with a number throws from stoi. The range check also protects the array access
            // below it.
            const int layer = std::stoi(index);
            if (layer < kFirstUserLayer || layer >= kLayerCount)
                throw std::runtime_error("layer " + index + " is not a user layer");
            stored.layers[layer] = name.get<std::string>();
        }
        TagManager::ApplyStoredForm(stored);
    }

    // "dynamic", "fontSize", "ascent", "lineSpacing", "names", "texture" and "material" (references),
    // and "fontFile": a font file read at build time, embedded as the font's data.
    void ApplyFontValues(Font& font, const json& values) const
    {
        // The convert case is only ever switched to dynamic; otherwise the font keeps the one it
        // was made with. The plain settings below are set in any case, with the defaults written
        // here when a key is absent.
        if (values.value("dynamic", false))
            font.SetConvertCase(Font::kDynamicConvertCase);
        font.SetFontSize(values.value("fontSize", 0));
        font.SetAscent(values.value("ascent", 0.0f));
        font.SetLineSpacingValue(values.value("lineSpacing", 0.1f));
        font.SetFontNamesRaw(values.value("names", std::vector<std::string>()));
        if (values.contains("texture"))
            font.TextureReference() = PPtr<Texture>(dynamic_pptr_cast<Texture>(Resolve(values.at("texture"))));
        if (values.contains("material"))
            font.MaterialReference() = PPtr<Material>(dynamic_pptr_cast<Material>(Resolve(values.at("material"))));
        if (values.contains("fontFile"))
        {
            const std::string path = values.at("fontFile").get<std::string>();
            std::string bytes;
            if (!ReadStringFromFile(bytes, path))
                throw std::runtime_error("cannot read the font file " + path);
            // The bytes are copied as they are, with no look at the font format, so the stored
            // object carries the font and the built project does not need the font file.
            font.SetFontData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        }
    }

    // "text", "anchor", "alignment", "pixelOffset", "fontSize", "font" (a reference).
    void ApplyGUITextValues(GUIText& text, const json& values) const
    {
        // Reset comes first, as it would wipe anything set before it. The setters then replace
        // what the description names.
        text.Reset();
        text.SetText(values.value("text", std::string()));
        text.SetAnchor(values.value("anchor", 0));
        text.SetAlignment(values.value("alignment", 0));
        // The offset is applied only when it has exactly two numbers; a list of another length
        // leaves the value from the reset.
        const std::vector<float> offset = values.value("pixelOffset", std::vector<float>{0, 0});
        if (offset.size() == 2)
            text.SetPixelOffset(Vector2f(offset[0], offset[1]));
        text.SetFontSize(values.value("fontSize", 0));
        if (values.contains("font"))
            text.SetFont(dynamic_pptr_cast<Font>(Resolve(values.at("font"))));
    }

    // "text", "font" (a reference), "characterSize", "anchor", "alignment", "fontSize".
    void ApplyTextMeshValues(TextMesh& text, const json& values) const
    {
        // Same pattern as the GUI text: reset, then set. The settings without a key get the
        // fallbacks written here, such as a character size of 1, while the font is touched only if
        // one is named.
        text.Reset();
        text.SetText(values.value("text", std::string()));
        text.SetCharacterSize(values.value("characterSize", 1.0f));
        text.SetAnchor(values.value("anchor", 0));
        text.SetAlignment(values.value("alignment", 0));
        text.SetFontSize(values.value("fontSize", 0));
        if (values.contains("font"))
            text.SetFont(dynamic_pptr_cast<Font>(Resolve(values.at("font"))));
    }

    // "texture" (a reference), "color", "pixelInset" [x, y, width, height], "borders" [l, r, t, b].
    void ApplyGUITextureValues(GUITexture& image, const json& values) const
    {
        // The reset has to precede the texture and the other settings. Colour, inset and borders
        // are each taken only at a length of four, so a list of another length leaves the reset
        // value in place.
        image.Reset();
        if (values.contains("texture"))
            image.SetTextureReference(dynamic_pptr_cast<Texture>(Resolve(values.at("texture"))));
        const std::vector<float> color = values.value("color", std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f});
        if (color.size() == 4)
            image.SetColorValue(ColorRGBAf(color[0], color[1], color[2], color[3]));
        const std::vector<float> inset = values.value("pixelInset", std::vector<float>{0, 0, 0, 0});
        if (inset.size() == 4)
            image.SetPixelInset(Rectf(inset[0], inset[1], inset[2], inset[3]));
        const std::vector<int> borders = values.value("borders", std::vector<int>{0, 0, 0, 0});
        if (borders.size() == 4)
            image.SetBorders(borders[0], borders[1], borders[2], borders[3]);
    }

    // A game object's "components" listed in it, a component's "gameObject" set.
    void AttachComponents(DescribedObject& described) const
    {
        // The two halves are independent: the game object's list comes from its own "components",
        // and a component's way back from its own "gameObject". One does not bring about the
        // other, so a description has to give both sides. The links are written straight into the
        // objects, without the engine's usual way of adding a component.
        const json& values = *described.values;
        if (auto* go = dynamic_pptr_cast<GameObject>(described.object))
            for (const json& reference : values.value("components", json::array()))
            {
                auto* component = dynamic_pptr_cast<Component>(Resolve(reference));
                if (component == nullptr)
                    throw std::runtime_error("component reference to a non-component: " + reference.dump());
                // The container keeps the class id beside the pointer, and the order of the list
                // becomes the component order.
                go->GetComponentContainerInternal().push_back({component->GetClassID(), component});
            }
        if (auto* component = dynamic_pptr_cast<Component>(described.object);
            component != nullptr && values.contains("gameObject"))
        {
            auto* go = dynamic_pptr_cast<GameObject>(Resolve(values.at("gameObject")));
            if (go == nullptr)
                throw std::runtime_error("game object reference to a non-game object");
            component->SetGameObjectInternal(go);
        }
    }

    void ApplyValues(DescribedObject& described)
    {
        // Fills one object in. The tests are not exclusive: an object passes through each step
        // that its class or a base class matches, so a skinned renderer meets the renderer step
        // and later its own. The order matters wherever a step resets the object, since whatever
        // was set before may be lost. References can be resolved freely, but the object they lead
        // to may not have its values yet.
        const json& values = *described.values;
        Object& object = *described.object;
        if (values.contains("name"))
            object.SetName(values.at("name").get<std::string>().c_str());
        if (auto* go = dynamic_pptr_cast<GameObject>(&object))
        {
            // The engine keeps the old layer of one out of range: a wrong layer must not pass unseen.
            const int layer = values.value("layer", 0);
            if (layer < 0 || layer > 31)
                throw std::runtime_error("layer " + std::to_string(layer) + " is not 0 to 31");
            go->SetLayer(static_cast<uint32_t>(layer));
            if (values.contains("tag"))
            {
                // Works because the tag managers were applied in an earlier pass. A negative
                // number means an unknown tag, and it has to be caught before the narrowing below
                // would turn it into a large one.
                const int tag = StringToTag(values.at("tag").get<std::string>());
                if (tag < 0)
                    throw std::runtime_error("unknown tag " + values.at("tag").dump());
                go->SetTag(static_cast<uint16_t>(tag));
            }
            go->SetSelfActiveInternal(values.value("active", true));
        }
        // An absent flag means enabled. It is set in the form in which a file stores it, before
        // the steps for the single behaviour classes.
        if (auto* behaviour = dynamic_pptr_cast<Behaviour>(&object))
            behaviour->SetEnabledFromFile(values.value("enabled", true) ? 1 : 0);
        // A collider is no behaviour but has an enabled flag of its own, stored by its transfer.
        if (dynamic_pptr_cast<Collider>(&object) != nullptr && values.contains("enabled"))
            ApplyDescribedFields(object, json{{"m_Enabled", values.at("enabled")}},
                                 [&](const json& reference) { return ResolveIn(values, reference)->GetInstanceID(); });
        // By class id: the writer library does not link the resource manager's module.
        if (object.GetClassID() == ResourceManager::kClassID)
            for (const json& entry : values.value("container", json::array()))
                static_cast<ResourceManager&>(object).m_Container.emplace(entry.at("path").get<std::string>(),
                                                                          PPtr<Object>(Resolve(entry.at("object"))));
        // The current value serves as the fallback, so an absent key changes nothing. Further
        // player settings can be given through "fields" at the end.
        if (object.GetClassID() == PlayerSettings::kClassID)
            static_cast<PlayerSettings&>(object).targetGlesGraphics =
                values.value("targetGlesGraphics", static_cast<PlayerSettings&>(object).targetGlesGraphics);
        // An image file, a plain fill and a blank Alpha8 surface are three separate ways to give a
        // texture its pixels. They are tested one after another, so if several are present the
        // last one sets up the texture again.
        if (auto* texture = dynamic_pptr_cast<Texture2D>(&object);
            texture != nullptr && (values.contains("image") || values.contains("imageFile")))
            ApplyTextureValues(*texture, values);
        // "fill": {"size": [width, height], "color": [r, g, b, a]}, an ARGB32 texture of one colour
        // (a skin the content names by colour alone).
        if (auto* texture = dynamic_pptr_cast<Texture2D>(&object); texture != nullptr && values.contains("fill"))
        {
            const json& fill = values.at("fill");
            // The size is limited to 1 to 1024 a side, checked before the texture is allocated.
            // The call passes 0 where the image path asks for mipmaps.
            const int width = fill.at("size").at(0).get<int>(), height = fill.at("size").at(1).get<int>();
            if (width < 1 || height < 1 || width > 1024 || height > 1024 ||
                !texture->InitTexture(width, height, kTexFormatARGB32, 0, 1))
                throw std::runtime_error("cannot size the filled texture " + fill.dump());
            const json& color = fill.at("color");
            // Clamps to 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and
            // 1.7 counts as 1 and gives 255.
            const auto byte = [&](int channel) {
                return static_cast<uint8_t>(std::clamp(color.at(channel).get<float>(), 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            // The description lists red first, the texture format alpha first. The colour [1, 0.5,
            // 0, 1] is therefore stored as 255, 255, 128, 0.
            const uint8_t argb[4] = {byte(3), byte(0), byte(1), byte(2)};
            uint8_t* pixels = texture->GetRawImageData();
            // Width times height pixels of four bytes each cover the image, as no smaller mip
            // levels were asked for.
            for (size_t p = 0; p < size_t(width) * size_t(height); ++p)
                std::copy(argb, argb + 4, pixels + 4 * p);
        }
        // "alpha8": [width, height], a blank Alpha8 texture (a dynamic font's glyph texture).
        if (auto* texture = dynamic_pptr_cast<Texture2D>(&object); texture != nullptr && values.contains("alpha8"))
        {
            // One byte a pixel, all set to 0 explicitly, so the written file does not depend on
            // what the allocation left in memory.
            const int width = values.at("alpha8").at(0).get<int>(), height = values.at("alpha8").at(1).get<int>();
            if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1))
                throw std::runtime_error("cannot size the Alpha8 texture " + values.dump());
            std::fill_n(texture->GetRawImageData(), size_t(width) * size_t(height), uint8_t(0));
        }
        if (auto* font = dynamic_pptr_cast<Font>(&object))
            ApplyFontValues(*font, values);
        if (auto* text = dynamic_pptr_cast<GUIText>(&object))
            ApplyGUITextValues(*text, values);
        if (auto* image = dynamic_pptr_cast<GUITexture>(&object))
            ApplyGUITextureValues(*image, values);
        if (auto* textMesh = dynamic_pptr_cast<TextMesh>(&object))
            ApplyTextMeshValues(*textMesh, values);
        if (auto* bundle = dynamic_pptr_cast<AssetBundle>(&object))
            ApplyBundleValues(*bundle, values);
        if (auto* group = dynamic_pptr_cast<LODGroup>(&object))
            ApplyLODGroupValues(*group, values);
        // Covers what the renderer classes have in common, such as materials and shadows. What a
        // single renderer class adds is read in its own step further down.
        if (auto* renderer = dynamic_pptr_cast<Renderer>(&object))
            ApplyRendererValues(*renderer, values);
        if (auto* camera = dynamic_pptr_cast<Camera>(&object))
        {
            // Resets the camera, so the target texture must be set after this call and not before.
            ApplyCameraValues(*camera, values);
            // "targetTexture": a reference to a RenderTexture.
            if (values.contains("targetTexture"))
            {
                auto* target = dynamic_pptr_cast<RenderTexture>(Resolve(values.at("targetTexture")));
                if (target == nullptr)
                    throw std::runtime_error("target texture reference to a non-render texture: " +
                                             values.at("targetTexture").dump());
                camera->SetTargetTexture(target);
            }
        }
        if (auto* texture = dynamic_pptr_cast<RenderTexture>(&object))
            ApplyRenderTextureValues(*texture, values);
        if (auto* settings = dynamic_pptr_cast<SceneSettings>(&object))
            ApplySceneSettingsValues(*settings, values);
        // Also resets the light, which is why its flare is handled in a separate step below.
        if (auto* light = dynamic_pptr_cast<Light>(&object))
            ApplyLightValues(*light, values);
        if (auto* settings = dynamic_pptr_cast<RenderSettings>(&object))
        {
            // Begins with a reset of the settings; the skybox material has to follow it to last.
            ApplyRenderSettingsValues(*settings, values);
            // "skyboxMaterial": a reference to a Material.
            if (values.contains("skyboxMaterial"))
            {
                auto* material = dynamic_pptr_cast<Material>(Resolve(values.at("skyboxMaterial")));
                if (material == nullptr)
                    throw std::runtime_error("skybox reference to a non-material: " + values.at("skyboxMaterial").dump());
                settings->SetSkyboxMaterial(PPtr<Material>(material));
            }
        }
        // Fills the flare's own contents. Lights refer to the flare object, so it makes no
        // difference whether a light is processed before or after it.
        if (auto* flare = dynamic_pptr_cast<Flare>(&object))
            ApplyFlareValues(*flare, values);
        // A light's "flare": a reference to a Flare.
        if (auto* light = dynamic_pptr_cast<Light>(&object); light != nullptr && values.contains("flare"))
        {
            auto* flare = dynamic_pptr_cast<Flare>(Resolve(values.at("flare")));
            if (flare == nullptr)
                throw std::runtime_error("flare reference to a non-flare: " + values.at("flare").dump());
            light->SetFlare(PPtr<Flare>(flare));
        }
        if (auto* mesh = dynamic_pptr_cast<Mesh>(&object))
            ApplyMeshValues(*mesh, values);
        if (auto* skinned = dynamic_pptr_cast<SkinnedMeshRenderer>(&object))
            ApplySkinnedMeshRendererValues(*skinned, values);
        if (auto* trail = dynamic_pptr_cast<TrailRenderer>(&object))
            ApplyTrailRendererValues(*trail, values);
        if (auto* particles = dynamic_pptr_cast<ParticleSystemRenderer>(&object))
            ApplyParticleSystemRendererValues(*particles, values);
        if (auto* emitter = dynamic_pptr_cast<EllipsoidParticleEmitter>(&object))
            ApplyLegacyEmitterValues(*emitter, values);
        if (auto* animator = dynamic_pptr_cast<ParticleAnimator>(&object))
            ApplyLegacyAnimatorValues(*animator, values);
        if (auto* legacy = dynamic_pptr_cast<ParticleRenderer>(&object))
        {
            // Only these two settings have keys of their own here; each keeps the value the object
            // was made with when its key is absent.
            legacy->m_StretchParticles = values.value("stretchParticles", legacy->m_StretchParticles);
            legacy->m_MaxParticleSize = values.value("maxParticleSize", legacy->m_MaxParticleSize);
        }
        if (auto* lightmaps = dynamic_pptr_cast<LightmapSettings>(&object))
            ApplyLightmapSettingsValues(*lightmaps, values);
        if (auto* probes = dynamic_pptr_cast<LightProbes>(&object))
            ApplyLightProbesValues(*probes, values);
        if (auto* shader = dynamic_pptr_cast<Shader>(&object))
            ApplyShaderValues(*shader, values);
        if (auto* material = dynamic_pptr_cast<Material>(&object))
            ApplyMaterialValues(*material, values);
        if (auto* mapper = dynamic_pptr_cast<ScriptMapper>(&object))
            for (const json& entry : values.value("shaders", json::array()))
            {
                // Entries pair a name with a shader object. The mapper needs just the object, so
                // the shader's own text may still be unread at this point.
                auto* shader = dynamic_pptr_cast<Shader>(Resolve(entry.at("shader")));
                if (shader == nullptr)
                    throw std::runtime_error("shader reference to a non-shader: " + entry.at("shader").dump());
                mapper->AddShader(shader, entry.at("name").get<std::string>());
            }
        // A mesh filter's "mesh": a reference to a Mesh.
        if (auto* filter = dynamic_pptr_cast<MeshFilter>(&object); filter != nullptr && values.contains("mesh"))
        {
            auto* mesh = dynamic_pptr_cast<Mesh>(Resolve(values.at("mesh")));
            if (mesh == nullptr)
                throw std::runtime_error("mesh reference to a non-mesh: " + values.at("mesh").dump());
            filter->SetSharedMeshPointer(mesh);
        }
        if (auto* clip = dynamic_pptr_cast<AnimationClip>(&object))
        {
            // The curves must be in the clip before it is compiled, since the muscle clip is made
            // from them. "human" is asked first and so decides when "muscle" is set as well; with
            // neither, the clip stays a legacy one.
            ApplyClipValues(*clip, values);
            if (values.value("human", false))
                CompileHumanMuscleClip(*clip);
            else if (values.value("muscle", false))
                CompileGenericMuscleClip(*clip);
        }
        if (auto* avatar = dynamic_pptr_cast<Avatar>(&object))
            ApplyAvatarValues(*avatar, values);
        if (auto* controller = dynamic_pptr_cast<AnimatorController>(&object))
            ApplyAnimatorControllerValues(*controller, values, Resolver());
        if (auto* animator = dynamic_pptr_cast<Animator>(&object))
            ApplyAnimatorValues(*animator, values, Resolver());
        if (auto* animation = dynamic_pptr_cast<Animation>(&object))
            ApplyAnimationValues(*animation, values, Resolver());
        if (auto* sound = dynamic_pptr_cast<AudioClip>(&object))
            ApplyAudioClipValues(*sound, values);
        if (auto* source = dynamic_pptr_cast<AudioSource>(&object))
            ApplyAudioSourceValues(*source, values);
        if (auto* area = dynamic_pptr_cast<OcclusionArea>(&object))
        {
            // Reset first, then all five settings with the defaults given here: a unit box at the
            // origin that serves as both view and target volume.
            area->Reset();
            area->m_Size = ReadVector(values.value("size", json::array({1, 1, 1})));
            area->m_Center = ReadVector(values.value("center", json::array({0, 0, 0})));
            area->m_TargetResolution = values.value("targetResolution", 0);
            area->m_IsViewVolume = values.value("isViewVolume", true);
            area->m_IsTargetVolume = values.value("isTargetVolume", true);
        }
        // A NavMesh's tile set is baked from its "bake" description (Tools/NavMeshBaker/NavMeshBaker.h).
        if (auto* navMesh = dynamic_pptr_cast<NavMesh>(&object); navMesh != nullptr && values.contains("bake"))
            navMesh->SetMeshData(NavMeshBaking::BakeNavMesh(NavMeshBaking::ParseBakeDescription(values.at("bake"))));
        ApplyNavigationValues(object, values);
        // Transforms are filled in here too, reset included. The parent links are made in a later
        // pass of Build for that reason.
        ApplyPhysicsValues(object, values);
        if (auto* particles = dynamic_pptr_cast<ParticleSystem>(&object))
            ApplyParticleSystemValues(*particles, values);
        ApplyNetworkValues(object, values);
        ApplyScriptValues(object, values);
        // A text asset's "textFile": its bytes as they are (text or not).
        if (auto* text = dynamic_pptr_cast<TextAsset>(&object); text != nullptr && values.contains("textFile"))
        {
            // Read as raw bytes into a string, so zero bytes and line ends survive unchanged and
            // the file may be binary.
            std::string bytes;
            if (!ReadStringFromFile(bytes, SourcePath(values, "textFile")))
                throw std::runtime_error("cannot read " + SourcePath(values, "textFile"));
            text->AssignScriptRaw(bytes);
        }
        // "fields": stored fields by name, set through the class's own transfer.
        if (object.GetClassID() == InputManager::kClassID && values.contains("fields"))
            RefuseUnknownAxisKeys(values.at("fields"));
        // Comes last on purpose: these values go straight into the stored fields and so override
        // anything the steps above have set. References in them are looked up with the object's
        // scope.
        if (values.contains("fields"))
            ApplyDescribedFields(object, values.at("fields"),
                                 [&](const json& reference) { return ResolveIn(values, reference)->GetInstanceID(); });
    }

    // Geometry from "shape" ({"kind": "cube" | "sphere" | "capsule" | "cylinder" | "plane", and any
    // of "size", "radius", "height", "segments", "rings", "subdivisions"}) or from explicit
    // "vertices", "normals", "uv" (arrays of 3, 3 and 2 numbers) and "subMeshes" (triangle index
    // lists), or the skinned figure "generated": "HeroBody", or a box rig's skin "generated":
    // "BoxSkin" with "bones" ({"name", "parent" index or -1, "position" in the bind pose}) and
    // "boxes" ({"bone" index, "center", "size", "subMesh" (0 by default)}); then "meshCompression" (0 to 3) and "isReadable".
    static void ApplyMeshValues(Mesh& mesh, const json& values)
    {
        // The forms are tried in order and the first match is used, so "generated" goes before
        // "shape" and "shape" before "vertices". A mesh that matches none gets no geometry here,
        // just the compression and the readable flag at the end.
        if (values.value("generated", "") == "HeroBody")
        {
            FillSkinnedMesh(mesh, GenerateHeroBody());
        }
        else if (values.value("generated", "") == "BoxSkin")
        {
            // Bones are referred to by their position in this list, both by the "parent" of other
            // bones and by the "bone" of a box, so its order is part of the description. A bone
            // without a parent gets -1 and is a root.
            std::vector<GeneratedBone> bones;
            for (const json& bone : values.at("bones"))
                bones.push_back(
                    {bone.at("name").get<std::string>(), bone.value("parent", -1), ReadVector(bone.at("position"))});
            std::vector<GeneratedSkinBox> boxes;
            for (const json& box : values.at("boxes"))
                boxes.push_back({box.at("bone").get<int>(), ReadVector(box.at("center")), ReadVector(box.at("size")),
                                 box.value("subMesh", 0)});
            FillSkinnedMesh(mesh, GenerateBoxSkin(bones, boxes));
        }
        else if (values.contains("shape"))
        {
            const json& description = values.at("shape");
            // Starts with the shape's built-in measures, and each key replaces one of them. The
            // kind must be known; which measures matter for it is up to GenerateMesh.
            MeshShape shape;
            if (!MeshShapeFromName(description.at("kind").get<std::string>(), shape.kind))
                throw std::runtime_error("unknown mesh shape " + description.at("kind").dump());
            shape.size = description.value("size", shape.size);
            shape.radius = description.value("radius", shape.radius);
            shape.height = description.value("height", shape.height);
            shape.segments = description.value("segments", shape.segments);
            shape.rings = description.value("rings", shape.rings);
            shape.subdivisions = description.value("subdivisions", shape.subdivisions);
            FillMesh(mesh, GenerateMesh(shape));
        }
        else if (values.contains("vertices"))
        {
            std::vector<Vector3f> positions, normals;
            std::vector<Vector2f> uvs;
            for (const json& v : values.at("vertices"))
                positions.push_back(ReadVector(v));
            for (const json& n : values.value("normals", json::array()))
                normals.push_back(ReadVector(n));
            for (const json& uv : values.value("uv", json::array()))
                uvs.emplace_back(uv.at(0).get<float>(), uv.at(1).get<float>());
            // Normals and texture coordinates must come to exactly this number or be left out. The
            // vertices are set first, because the other streams and the indices refer to them.
            const uint32_t count = uint32_t(positions.size());
            if (!mesh.SetVertices(positions.data(), count))
                throw std::runtime_error("mesh vertices refused");
            mesh.SetNormals(normals.data(), uint32_t(normals.size()));
            mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
            const json subMeshes = values.value("subMeshes", json::array());
            // At least one sub-mesh is set up even if none is described. Each inner list then
            // becomes the triangles of the sub-mesh at its own position.
            mesh.SetSubMeshCount(uint32_t(std::max<size_t>(1, subMeshes.size())));
            for (size_t s = 0; s < subMeshes.size(); ++s)
            {
                // Three indices a triangle, counted from 0 within the vertex list. The mesh does
                // the checking and its refusal is turned into an error.
                const std::vector<uint32_t> triangles = subMeshes[s].get<std::vector<uint32_t>>();
                if (!mesh.SetIndices(triangles.data(), uint32_t(triangles.size()), uint32_t(s), kPrimitiveTriangles,
                                     0))
                    throw std::runtime_error("mesh triangles refused");
            }
            // An absent list is fine, a partial one is not: 4 vertices with 3 normals throw.
            if ((!normals.empty() && normals.size() != count) || (!uvs.empty() && uvs.size() != count))
                throw std::runtime_error("mesh normals and uv need one entry a vertex");
        }
        // Checked as a full integer before it is narrowed to a byte, where 256 would otherwise
        // turn into 0 and pass for "no compression".
        const int compression = values.value("meshCompression", 0);
        if (compression < 0 || compression > 3)
            throw std::runtime_error("meshCompression is 0 to 3");
        mesh.SetMeshCompression(uint8_t(compression));
        mesh.SetIsReadable(values.value("isReadable", true));
    }


    // A baked probe box: "box" [min x, min y, min z, max x, max y, max z] with a probe at each of
    // its eight corners (x fastest, then y, then z), lit by the constant colour of "colors" (eight
    // [r, g, b]): that colour is the spherical harmonics' constant term, which gives it back
    // unscaled. Six inner cells fill the box; no hull rays, so nothing outside it is lit.
    static void ApplyLightProbesValues(LightProbes& probes, const json& values)
    {
        // The constant SH basis is 1 / (2 sqrt(pi)).
        constexpr float kConstantToSH = 3.5449078f;
        // Builds the probe arrays by hand, in step with one another: a position, a hull ray and a
        // full set of coefficients for each corner. The cell step relies on the corner order, so
        // the loop must keep x fastest and z slowest.
        const json& box = values.at("box");
        const json& colors = values.at("colors");
        if (box.size() != 6 || colors.size() != 8)
            throw std::runtime_error("a light probe box needs 6 bounds and 8 colours: " + values.dump());
        probes.Clear();
        for (int corner = 0; corner < 8; ++corner)
        {
            // Each bit of the corner number picks the lower or upper bound on one axis. Corner 5
            // is binary 101, which gives bits 1, 0, 1 for x, y, z.
            const int bit[3] = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
            Vector3f position;
            // The upper bounds sit three places after the lower ones. Corner 5 thus reads elements
            // 3, 1 and 5: the largest x, the smallest y and the largest z.
            for (int axis = 0; axis < 3; ++axis)
                position[axis] = box.at(size_t(axis + 3 * bit[axis])).get<float>();
            probes.positions.push_back(position);
            probes.hullRays.push_back(Vector3f::zero);
            const Vector3f color = ReadVector(colors.at(size_t(corner)));
            // The first three coefficients are the constant term for red, green and blue, and the
            // rest are zero, so the light is the same from all sides. The factor undoes the basis
            // constant: 0.5 is stored as about 1.772, and times 0.2821 that is 0.5 again.
            for (int i = 0; i < LightProbes::kCoefficientCount; ++i)
                probes.coefficients.push_back(i < 3 ? color[i] * kConstantToSH : 0.0f);
        }
        // One cell along each axis makes a single box of the eight corners. It needs the positions
        // in place, and the validation after it catches a box that yields no usable cells, before
        // anything is written.
        LightProbeBake::AddGridCells(probes, 1, 1, 1);
        if (!probes.Validate())
            throw std::runtime_error("the light probe box did not bake: " + values.dump());
    }

    // A box as [min x, min y, min z, max x, max y, max z].
    static OcclusionKit::Box ReadBox(const json& values)
    {
        // For [0, 0, 0, 2, 3, 4] the box runs from the origin to (2, 3, 4). Fewer than six numbers
        // throw from at(); the order of the bounds is taken as given.
        OcclusionKit::Box box;
        for (int axis = 0; axis < 3; ++axis)
        {
            box.min[axis] = values.at(axis).get<float>();
            box.max[axis] = values.at(3 + axis).get<float>();
        }
        return box;
    }

    // "occlusion" holds the cells, objects (user id and box) and occluders the tome is computed
    // from; "renderers" the renderer of each user id.
    void ApplySceneSettingsValues(SceneSettings& settings, const json& values) const
    {
        // The query mode and the renderer list are stored even when there is no occlusion data to
        // go with them.
        settings.m_QueryMode = values.value("queryMode", 1u);
        for (const json& reference : values.value("renderers", json::array()))
            settings.m_PVSObjectsArray.emplace_back(dynamic_pptr_cast<Renderer>(Resolve(reference)));
        if (!values.contains("occlusion"))
            return;
        const json& occlusion = values.at("occlusion");
        // The input is gathered completely before the computation, since the tome depends on all
        // cells, objects and occluders together. Cells are required, the other two lists may be
        // absent.
        OcclusionBuildInput input;
        for (const json& cell : occlusion.at("cells"))
            input.cells.push_back(ReadBox(cell));
        for (const json& object : occlusion.value("objects", json::array()))
            input.objects.push_back({object.at("userId").get<uint32_t>(), ReadBox(object.at("box"))});
        for (const json& occluder : occlusion.value("occluders", json::array()))
            input.occluders.push_back(ReadBox(occluder));
        // An empty result means that the computation failed. The settings load the bytes as a
        // further test, so data they cannot read is reported here and not when the scene is
        // opened.
        const std::vector<uint8_t> tome = BuildOcclusionTome(input);
        if (tome.empty() || !settings.LoadPVSData(tome.data(), tome.size()))
            throw std::runtime_error("the occlusion description makes no tome");
    }

    // The network manager's send rate and log level; a network view's synchronisation, scene id
    // number and observed component.
    // NavMeshLayers: the defaults, then "layers" ({"index", "name", "cost"}). NavMeshSettings:
    // "navMesh", a reference to a NavMesh. NavMeshAgent: the defaults, then any of "radius",
    // "height", "baseOffset", "speed", "angularSpeed", "acceleration", "stoppingDistance",
    // "avoidancePriority", "obstacleAvoidanceType" and "walkableMask", clamped as the agent clamps them.
    void ApplyNavigationValues(Object& object, const json& values) const
    {
        // Handles the three navigation classes in one place; an object matches at most one of the
        // blocks and other objects pass through untouched.
        if (auto* layers = dynamic_pptr_cast<NavMeshLayers>(&object))
        {
            layers->Reset();
            for (const json& entry : values.value("layers", json::array()))
            {
                const int index = entry.at("index").get<int>();
                if (index < 0 || index >= NavMeshLayers::kLayerCount)
                    throw std::runtime_error("navigation layer index outside 0-31: " + entry.dump());
                // A reference into the layer table, so the assignments take effect at once. A key
                // that is absent keeps the name or cost from the reset, which lets a description
                // change a cost alone.
                NavMeshLayerData& layer = layers->GetLayer(index);
                layer.name = entry.value("name", layer.name);
                layer.cost = entry.value("cost", layer.cost);
            }
        }
        if (auto* settings = dynamic_pptr_cast<NavMeshSettings>(&object); settings != nullptr && values.contains("navMesh"))
        {
            auto* navMesh = dynamic_pptr_cast<NavMesh>(Resolve(values.at("navMesh")));
            if (navMesh == nullptr)
                throw std::runtime_error("navMesh reference to a non-NavMesh: " + values.at("navMesh").dump());
            settings->SetNavMesh(navMesh);
        }
        if (auto* agent = dynamic_pptr_cast<NavMeshAgent>(&object))
        {
            // The getters used as fallbacks below return the reset values, so a description has to
            // name just what differs. The order of reset, setters and the final update must be
            // kept.
            agent->Reset();
            agent->SetRadius(values.value("radius", agent->GetRadius()));
            agent->SetHeight(values.value("height", agent->GetHeight()));
            agent->SetBaseOffset(values.value("baseOffset", agent->GetBaseOffset()));
            agent->SetSpeed(values.value("speed", agent->GetSpeed()));
            agent->SetAngularSpeed(values.value("angularSpeed", agent->GetAngularSpeed()));
            agent->SetAcceleration(values.value("acceleration", agent->GetAcceleration()));
            agent->SetStoppingDistance(values.value("stoppingDistance", agent->GetStoppingDistance()));
            agent->SetAvoidancePriority(values.value("avoidancePriority", agent->GetAvoidancePriority()));
            agent->SetObstacleAvoidanceType(values.value("obstacleAvoidanceType", agent->GetObstacleAvoidanceType()));
            agent->SetWalkableMask(values.value("walkableMask", agent->GetWalkableMask()));
            // Called once after all the setters, so the agent works with the complete set and not
            // with a half-changed one.
            agent->UpdateParameters();
        }
    }

    void ApplyNetworkValues(Object& object, const json& values) const
    {
        if (auto* manager = dynamic_pptr_cast<NetworkManager>(&object))
        {
            // The defaults are 15 sends a second and log level 0; both are set whether or not they
            // are described.
            manager->SetSendRate(values.value("sendRate", 15.0f));
            manager->SetDebugLevel(values.value("debugLevel", 0));
            // "assetToPrefab": [{"guid": [4 words], "prefab": <reference>}]
            std::map<AssetGUID, PPtr<GameObject>> prefabs;
            for (const json& entry : values.value("assetToPrefab", json::array()))
            {
                // The identifier is given as four 32-bit words in the order they are stored. If
                // two entries carry the same one, the later prefab replaces the earlier in the
                // map.
                AssetGUID guid;
                for (int i = 0; i < 4; ++i)
                    guid.data[i] = entry.at("guid").at(i).get<uint32_t>();
                prefabs[guid] = dynamic_pptr_cast<GameObject>(Resolve(entry.at("prefab")));
            }
            manager->SetAssetToPrefab(prefabs);
        }
        if (auto* view = dynamic_pptr_cast<NetworkView>(&object))
        {
            // Scene view ids are plain numbers in the description and are turned into ids here, 0
            // when absent. The observed component is set only if one is named.
            view->SetStateSynchronization(values.value("stateSynchronization", 1));
            view->SetViewIDDirect(NetworkViewID::MakeSceneID(values.value("sceneViewID", 0u)));
            if (values.contains("observed"))
                view->SetObserved(dynamic_pptr_cast<Component>(Resolve(values.at("observed"))));
        }
    }

    // "tone": {"frequency", "seconds", "fade", "rate"}, a mono sine written by libsndfile as 16-bit WAV
    // or, with "encoding": "ogg", as Ogg Vorbis; "loadMode" is the clip's "m_Stream", "is3D" its flag.
    // A WAV file's bytes become the clip's data as they are: the player decodes them.
    static void ApplyWavFile(AudioClip& clip, const std::string& path)
    {
        // The whole file becomes the clip's data, header included.
        std::string bytes;
        if (!ReadStringFromFile(bytes, path))
            throw std::runtime_error("cannot read " + path);
        // A WAV file has "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11, with a length between
        // them. The size test comes first, so the comparisons do not reach beyond a short file.
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
            throw std::runtime_error(path + " is not a WAV file");
        clip.audioData.assign(bytes.begin(), bytes.end());
        // Type and format are set to fixed values and not read from the file's format chunk, so a
        // described file is taken as 16-bit PCM.
        clip.type = AudioKit::kSoundTypeWAV;
        clip.format = AudioKit::kFormatPCM16;
    }

    void ApplyAudioClipValues(AudioClip& clip, const json& values) const
    {
        // A "wavFile" is used before a "tone"; with neither, the clip keeps its two flags and no
        // sound data.
        clip.is3D = values.value("is3D", false);
        clip.loadMode = values.value("loadMode", 0);
        if (values.contains("wavFile"))
        {
            ApplyWavFile(clip, SourcePath(values, "wavFile"));
            return;
        }
        if (!values.contains("tone"))
            return;
        const json& tone = values.at("tone");
        const int rate = tone.value("rate", 44100);
        // The defaults ask for half a second at 44100 samples a second, which is 22050 samples of
        // an 880 Hz tone.
        const std::vector<float> samples =
            MakeTone(tone.value("frequency", 880.0), tone.value("seconds", 0.5), rate, tone.value("fade", 0.01), 0.8f);
        // "encoding" stands beside "tone" in the clip's values, not inside it. Any text but "ogg"
        // gives a WAV file.
        const bool ogg = values.value("encoding", std::string("wav")) == "ogg";
        clip.audioData = WriteAudioFile(ogg ? AudioFileKind::OggVorbis : AudioFileKind::Wav16, samples, 1, rate);
        if (clip.audioData.empty())
            throw std::runtime_error("libsndfile could not write the clip's tone");
        // Type and format must agree with the bytes just written, as they are stored with the
        // clip. The sample format is given for PCM alone and left 0 for Ogg Vorbis.
        clip.type = ogg ? AudioKit::kSoundTypeOggVorbis : AudioKit::kSoundTypeWAV;
        clip.format = ogg ? 0 : AudioKit::kFormatPCM16;
    }

    // "clip": a reference to an AudioClip; "playOnAwake" (default true), "volume", "pitch", "loop",
    // "minDistance", "maxDistance" and "rolloffMode" as the source stores them.
    void ApplyAudioSourceValues(AudioSource& source, const json& values) const
    {
        // A source may be described without a clip. The settings after it are set in every case,
        // with the defaults written here rather than whatever the new object holds.
        if (values.contains("clip"))
        {
            auto* clip = dynamic_pptr_cast<AudioClip>(Resolve(values.at("clip")));
            if (clip == nullptr)
                throw std::runtime_error("clip reference to a non-audio clip: " + values.at("clip").dump());
            source.SetClip(clip);
        }
        source.SetPlayOnAwake(values.value("playOnAwake", true));
        source.SetVolume(values.value("volume", 1.0f));
        source.SetPitch(values.value("pitch", 1.0f));
        source.SetLoop(values.value("loop", false));
        source.SetMinDistance(values.value("minDistance", 1.0f));
        source.SetMaxDistance(values.value("maxDistance", 500.0f));
        source.SetRolloffMode(values.value("rolloffMode", 0));
    }

    // "lightmaps": [{"lightmap": reference, "indirect": reference}], "lightmapsMode" (default 1),
    // "useDualLightmapsInForward", "lightProbes": a reference to a LightProbes.
    void ApplyLightmapSettingsValues(LightmapSettings& settings, const json& values) const
    {
        // Also runs for the settings the builder adds to a level by itself. Their description has
        // none of these keys, so they get an empty lightmap list, the dual mode and no probes.
        if (values.contains("lightProbes"))
        {
            auto* probes = dynamic_pptr_cast<LightProbes>(Resolve(values.at("lightProbes")));
            if (probes == nullptr)
                throw std::runtime_error("lightProbes reference to a non-probe set: " + values.at("lightProbes").dump());
            settings.SetLightProbes(PPtr<LightProbes>(probes));
        }
        // Absent and wrong are told apart: an entry without the key gives an empty reference, so a
        // lightmap without its indirect texture is allowed, while a reference to something that is
        // no texture throws.
        const auto texture = [&](const json& entry, const char* key) {
            if (!entry.contains(key))
                return PPtr<Texture2D>();
            auto* found = dynamic_pptr_cast<Texture2D>(Resolve(entry.at(key)));
            if (found == nullptr)
                throw std::runtime_error(std::string(key) + " reference to a non-texture: " + entry.dump());
            return PPtr<Texture2D>(found);
        };
        std::vector<LightmapData> lightmaps;
        // The order of the entries matters, because a renderer picks its lightmap by index.
        for (const json& entry : values.value("lightmaps", json::array()))
            lightmaps.push_back({texture(entry, "lightmap"), texture(entry, "indirect"), {}});
        settings.SetLightmaps(lightmaps);
        settings.SetLightmapsMode(values.value("lightmapsMode", LightmapSettings::kDualLightmapsMode));
        settings.SetUseDualLightmapsInForward(values.value("useDualLightmapsInForward", false));
    }

    // The cycle ("lengthInSec", "looping", "prewarm", "playOnAwake", "randomSeed"), the start values
    // ("startLifetime", "startSpeed", "startSize", "startColor", "gravityModifier", "maxNumParticles"),
    // the emission "rate" and "bursts" ([time, count] each), the "shape" ({"type", "angle", "radius"}; none turns the shape off), the
    // "collision" ({"type", "quality", "collidesWith", "bounce", "dampen", "voxelSize"}), and over the
    // lifetime "colorOverLifetime" (two RGBA colours, start and end) and
    // "sizeOverLifetime" (two factors, start and end).
    static void ApplyParticleSystemValues(ParticleSystem& system, const json& values)
    {
        // The fallback for most settings is the value the system already holds, so a description
        // names only what differs. The modules are edited in place through references.
        ParticleSystemSettings& settings = system.GetSettings();
        settings.lengthInSec = values.value("lengthInSec", settings.lengthInSec);
        settings.looping = values.value("looping", settings.looping);
        settings.prewarm = values.value("prewarm", settings.prewarm);
        settings.playOnAwake = values.value("playOnAwake", settings.playOnAwake);
        settings.randomSeed = values.value("randomSeed", settings.randomSeed);
        InitialModule& initial = system.initialModule;
        initial.startLifetime.scalar = values.value("startLifetime", initial.startLifetime.scalar);
        initial.startSpeed.scalar = values.value("startSpeed", initial.startSpeed.scalar);
        initial.startSize.scalar = values.value("startSize", initial.startSize.scalar);
        initial.gravityModifier = values.value("gravityModifier", initial.gravityModifier);
        initial.maxNumParticles = values.value("maxNumParticles", initial.maxNumParticles);
        system.emissionModule.data.rate.scalar = values.value("rate", system.emissionModule.data.rate.scalar);
        if (values.contains("bursts"))
        {
            const json& bursts = values.at("bursts");
            EmissionData& emission = system.emissionModule.data;
            // The burst arrays have four places, so the count is checked before the loop writes to
            // them.
            if (bursts.size() > 4)
                throw std::runtime_error("a particle system takes at most four bursts");
            // Tells the emission how many places are in use. Each burst is a pair: [0.5, 20]
            // releases 20 particles half a second into the cycle.
            emission.burstSlots = uint8_t(bursts.size());
            for (size_t k = 0; k < bursts.size(); ++k)
            {
                emission.burstTime[k] = bursts[k].at(0).get<float>();
                emission.burstCount[k] = bursts[k].at(1).get<uint16_t>();
            }
        }
        if (values.contains("startColor"))
        {
            // The colour goes into the slot for the maximum, and the state marks it as one
            // constant colour. Both have to be set, as the state decides which slots count.
            initial.startColor.maxColor = ReadColorBytes(values.at("startColor"));
            initial.startColor.minMaxState = kGradientColor;
        }
        ShapeModule& shape = system.shapeModule;
        // Unlike the other modules, which keep their state when they are not described, the shape
        // is switched off if its key is absent.
        shape.enabled = values.contains("shape");
        if (shape.enabled)
        {
            const json& description = values.at("shape");
            shape.type = description.value("type", shape.type);
            shape.angle = description.value("angle", shape.angle);
            shape.radius = description.value("radius", shape.radius);
        }
        if (values.contains("collision"))
        {
            const json& description = values.at("collision");
            CollisionModule& collision = *system.collisionModule;
            // Describing a collision is enough to switch it on; there is no separate key for it.
            collision.enabled = true;
            collision.type = description.value("type", collision.type);
            collision.quality = description.value("quality", collision.quality);
            collision.collidesWith.m_Bits = description.value("collidesWith", collision.collidesWith.m_Bits);
            collision.bounce = description.value("bounce", collision.bounce);
            collision.dampen = description.value("dampen", collision.dampen);
            collision.voxelSize = description.value("voxelSize", collision.voxelSize);
            // Must follow the last assignment, because it looks at the values as a set and some of
            // them may come from the description in an unsuitable combination.
            collision.CheckConsistency();
        }
        if (values.contains("colorOverLifetime"))
        {
            const json& colors = values.at("colorOverLifetime");
            // The first two keys receive the colours for birth and death. The state and the
            // enabled flag after it are what make the gradient count.
            Gradient& gradient = system.colorModule->gradient.maxGradient;
            for (int k = 0; k < 2; ++k)
            {
                gradient.m_Keys[k] = ReadColorBytes(colors.at(k));
            }
            system.colorModule->gradient.minMaxState = kGradientGradient;
            system.colorModule->enabled = true;
        }
        if (values.contains("sizeOverLifetime"))
        {
            const float a = values.at("sizeOverLifetime").at(0).get<float>();
            const float b = values.at("sizeOverLifetime").at(1).get<float>();
            // Both keys have the slope of the line between them, which makes the cubic curve a
            // straight line. From 1 to 0.25 the slope is -0.75 at either end, and half way through
            // the life the factor is 0.625.
            const Keyframe keys[2] = {Keyframe(0, a, b - a, b - a), Keyframe(1, b, b - a, b - a)};
            MinMaxCurve& curve = system.sizeModule->curve;
            curve.maxCurve.Assign(keys, keys + 2);
            curve.minMaxState = kMinMaxCurve;
            // Works out data derived from the keys, so it has to come after the keys and the state
            // are set. Changing either later would need another call.
            curve.BuildCaches();
            system.sizeModule->enabled = true;
        }
    }

    // Transforms start at unit scale and take a "position"; bodies, box colliders and materials
    // their main settings.
    // Transforms start at unit scale and take a "position"; bodies, box colliders, mesh colliders
    // ("mesh", "convex"), character controllers ("height", "radius", "stepOffset", "slopeLimit",
    // "center") and materials their main settings.
    void ApplyPhysicsValues(Object& object, const json& values) const
    {
        if (auto* transform = dynamic_pptr_cast<Transform>(&object))
        {
            // Clears position, rotation and scale, and the parent as well, so each value has to be
            // set after it and the hierarchy after all transforms are done.
            transform->Reset();
            transform->SetLocalPosition(ReadVector(values.value("position", json::array({0, 0, 0}))));
            if (values.contains("scale"))
                transform->SetLocalScale(ReadVector(values.at("scale")));
            // "rotation": Euler angles in degrees.
            if (values.contains("rotation"))
                transform->SetLocalRotation(EulerToQuaternion(ReadVector(values.at("rotation")) * (3.14159265f / 180.0f)));
            if (values.contains("eulerAngles"))
                transform->SetLocalEulerAngles(ReadVector(values.at("eulerAngles")));
        }
        if (auto* body = dynamic_pptr_cast<Rigidbody>(&object))
        {
            // A body always gets a mass, 1 by default. The interpolation mode is given by its
            // stored number and cast without a check.
            body->SetMass(values.value("mass", 1.0f));
            body->SetInterpolation(static_cast<Rigidbody::Interpolation>(values.value("interpolate", 0)));
        }
        if (auto* box = dynamic_pptr_cast<BoxCollider>(&object))
        {
            // The component links already exist at this point, so a change of size can reach the
            // body on the same game object.
            box->SetSize(ReadVector(values.value("size", json::array({1, 1, 1}))));
            box->SetCenter(ReadVector(values.value("center", json::array({0, 0, 0}))));
            if (values.contains("material"))
                box->SetMaterial(dynamic_pptr_cast<PhysicMaterial>(Resolve(values.at("material"))));
        }
        if (auto* meshCollider = dynamic_pptr_cast<MeshCollider>(&object))
        {
            // Set before the mesh, because the usage flag chosen below depends on whether the
            // collider is convex.
            meshCollider->SetConvex(values.value("convex", false));
            if (values.contains("mesh"))
            {
                // This step changes the mesh too, not just the collider. Its usage flags are added
                // to and not replaced, so a mesh shared by a convex and a triangle collider ends
                // up with both.
                auto* mesh = dynamic_pptr_cast<Mesh>(Resolve(values.at("mesh")));
                if (mesh == nullptr)
                    throw std::runtime_error("mesh collider reference to a non-mesh: " + values.at("mesh").dump());
                meshCollider->SetSharedMesh(mesh);
                // The player's loading thread cooks the forms a mesh announces.
                mesh->SetMeshUsageFlags(mesh->GetMeshUsageFlags() |
                                        (meshCollider->GetConvex() ? CollisionMeshData::kUsageConvex
                                                                   : CollisionMeshData::kUsageTriangles));
            }
        }
        if (auto* controller = dynamic_pptr_cast<CharacterController>(&object))
        {
            // All five values are set in any case; the defaults describe an upright figure 2 high
            // with a radius of 0.3 that can climb slopes up to 45 degrees.
            controller->SetHeight(values.value("height", 2.0f));
            controller->SetRadius(values.value("radius", 0.3f));
            controller->SetStepOffset(values.value("stepOffset", 0.3f));
            controller->SetSlopeLimit(values.value("slopeLimit", 45.0f));
            controller->SetCenter(ReadVector(values.value("center", json::array({0, 0, 0}))));
        }
        if (auto* material = dynamic_pptr_cast<PhysicMaterial>(&object))
        {
            // Written straight to the stored values. An undescribed material has friction 0.4 for
            // both kinds and does not bounce.
            material->dynamicFriction = values.value("dynamicFriction", 0.4f);
            material->staticFriction = values.value("staticFriction", 0.4f);
            material->bounciness = values.value("bounciness", 0.0f);
        }
    }

    // A bundle offers its main asset under each "container" name; the asset's range is the whole
    // "preload" table, which lists the objects to load before it.
    void ApplyBundleValues(AssetBundle& bundle, const json& values) const
    {
        // The order of the list is kept, as it is the order in which the loader meets the objects.
        for (const json& reference : values.value("preload", json::array()))
            bundle.m_PreloadTable.emplace_back(Resolve(reference));
        // Counted after the table has been filled: three entries give a range of 3. The record
        // must be complete before the loop below, which stores a copy of it under each name.
        bundle.m_MainAsset.preloadSize = static_cast<int32_t>(bundle.m_PreloadTable.size());
        bundle.m_MainAsset.asset = PPtr<Object>(Resolve(values.at("mainAsset")));
        // Names are stored in lower case, so "Hero.Prefab" becomes "hero.prefab". Two names that
        // differ in case alone share one entry.
        for (const json& name : values.value("container", json::array()))
            bundle.m_Container.emplace(ToLowerString(name.get<std::string>()), bundle.m_MainAsset);
    }

    // "lods" lists {"screenRelativeHeight", "renderers": [references]}, most detailed first.
    void ApplyLODGroupValues(LODGroup& group, const json& values) const
    {
        // Must have three numbers when given; the default is the group's own origin.
        const std::vector<float> point = values.value("localReferencePoint", std::vector<float>{0, 0, 0});
        if (point.size() != 3)
            throw std::runtime_error("localReferencePoint needs three numbers");
        group.SetLocalReferencePoint(Vector3f(point[0], point[1], point[2]));
        group.SetSize(values.value("size", 1.0f));
        group.SetScreenRelativeTransitionHeight(values.value("screenRelativeTransitionHeight", 0.0f));
        group.SetEnabled(values.value("enabled", true));
        std::vector<LOD> lods;
        for (const json& level : values.value("lods", json::array()))
        {
            // Collects the renderers of one level in a local first, so a wrong reference throws
            // before the group has received any levels.
            LOD lod;
            lod.screenRelativeHeight = level.at("screenRelativeHeight").get<float>();
            for (const json& reference : level.value("renderers", json::array()))
            {
                auto* renderer = dynamic_pptr_cast<Renderer>(Resolve(reference));
                if (renderer == nullptr)
                    throw std::runtime_error("LOD renderer reference to a non-renderer: " + reference.dump());
                lod.renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
            }
            lods.push_back(std::move(lod));
        }
        // The levels are handed over in one go, in the order described. The group is told the
        // whole list and not level by level.
        group.SetLODs(std::move(lods));
    }

    // Every field is optional and keeps the renderer's initial value when absent.
    void ApplyRendererValues(Renderer& renderer, const json& values) const
    {
        renderer.SetEnabled(values.value("enabled", true));
        renderer.SetCastShadows(values.value("castShadows", true));
        renderer.SetReceiveShadows(values.value("receiveShadows", true));
        renderer.SetLightmapIndex(values.value("lightmapIndex", -1));
        // The order is x and y tiling followed by x and y offset; the default 1, 1, 0, 0 uses the
        // lightmap unscaled and unmoved.
        const std::vector<float> st = values.value("lightmapTilingOffset", std::vector<float>{1, 1, 0, 0});
        if (st.size() != 4)
            throw std::runtime_error("lightmapTilingOffset takes four numbers");
        renderer.SetLightmapTilingOffset(Vector4f(st[0], st[1], st[2], st[3]));
        const json materials = values.value("materials", json::array());
        // The slots must exist before they are filled by index below. Without "materials" the
        // renderer has none.
        renderer.SetMaterialCount(static_cast<int>(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer.SetMaterial(static_cast<int>(i),
                                 PPtr<Material>::FromInstanceID(Resolve(materials[i])->GetInstanceID()));
        // The parts of a combined mesh this renderer draws; an empty list is the ordinary case. It
        // goes together with the batch root, which is set just below if the description names one.
        const std::vector<uint32_t> subsets = values.value("subsetIndices", std::vector<uint32_t>());
        renderer.SetSubsetIndices(Renderer::IndexArray(subsets.begin(), subsets.end()));
        if (values.contains("staticBatchRoot"))
            renderer.SetStaticBatchRoot(ResolveTransform(values.at("staticBatchRoot")));
        renderer.SetUseLightProbes(values.value("useLightProbes", false));
        if (values.contains("lightProbeAnchor"))
            renderer.SetLightProbeAnchor(ResolveTransform(values.at("lightProbeAnchor")));
    }

    // "mesh", "bones" (transform references, or those of the generated "skeleton"), "rootBone",
    // "quality" (0, 1, 2 or 4), "updateWhenOffscreen" and "bounds" (centre and extent).
    void ApplySkinnedMeshRendererValues(SkinnedMeshRenderer& renderer, const json& values) const
    {
        renderer.Reset();
        if (values.contains("mesh"))
        {
            auto* mesh = dynamic_pptr_cast<Mesh>(Resolve(values.at("mesh")));
            if (mesh == nullptr)
                throw std::runtime_error("mesh reference to a non-mesh: " + values.at("mesh").dump());
            renderer.SetMesh(mesh);
        }
        // Bones are passed on as instance ids, in an order that has to match the bone numbering of
        // the mesh, because the skin's vertices refer to bones by index.
        std::vector<int> bones;
        for (const json& reference : values.value("bones", json::array()))
            bones.push_back(ResolveTransform(reference)->GetInstanceID());
        if (values.contains("skeleton"))
        {
            // Finds the transforms made by DescribeSkeleton by repeating its numbering: with first
            // 100, bone 0 is 101 and bone 3 is 107. A change to the scheme must be made in both
            // places. The count comes from the same generator, so the two lists agree in length.
            const json& skeleton = values.at("skeleton");
            const int32_t first = skeleton.at("firstPathID").get<int32_t>();
            const size_t count = GenerateHeroBody().bones.size();
            for (size_t b = 0; b < count; ++b)
                bones.push_back(ResolveTransform(json{{"file", skeleton.value("file", "mainData")},
                                                      {"pathID", first + 2 * int32_t(b) + 1}})
                                    ->GetInstanceID());
        }
        renderer.SetBones(bones);
        // Set after the bones. For a generated skeleton it has to be named as well, since nothing
        // here derives it from the bone list.
        if (values.contains("rootBone"))
            renderer.SetRootBone(ResolveTransform(values.at("rootBone")));
        renderer.SetQuality(values.value("quality", 0));
        renderer.SetUpdateWhenOffscreen(values.value("updateWhenOffscreen", false));
        if (values.contains("bounds"))
        {
            // Six numbers: the centre first, then the extent, which is half the size. Without them
            // the renderer's box is left alone.
            const std::vector<float> box = ReadFloats(values, "bounds", 6);
            renderer.SetLocalAABB(AABB(Vector3f(box[0], box[1], box[2]), Vector3f(box[3], box[4], box[5])));
        }
    }

    // "time", "startWidth", "endWidth", "minVertexDistance", "autodestruct" and "colors" (five
    // [r, g, b, a] of 0 to 255, head first).
    // [r, g, b, a] bytes.
    static ColorRGBA32 ReadColorBytes(const json& c)
    {
        // The length is checked here so that a colour without alpha gets a clear message instead
        // of an error from at(). Used by the particle systems, old and new.
        if (!c.is_array() || c.size() != 4)
            throw std::runtime_error("a colour is [r, g, b, a]: " + c.dump());
        return ColorRGBA32(c.at(0).get<uint8_t>(), c.at(1).get<uint8_t>(), c.at(2).get<uint8_t>(), c.at(3).get<uint8_t>());
    }

    // "renderMode", "sortMode", "maxParticleSize", "velocityScale", "lengthScale", "cameraVelocityScale",
    // "normalDirection", "sortingFudge".
    static void ApplyParticleSystemRendererValues(ParticleSystemRenderer& renderer, const json& values)
    {
        // A reference to the renderer's own settings, so the assignments take effect directly.
        // Reading the present value as the fallback keeps whatever is not described.
        ParticleRendererSettings& s = renderer.GetSettings();
        s.m_RenderMode = values.value("renderMode", s.m_RenderMode);
        s.m_SortMode = values.value("sortMode", s.m_SortMode);
        s.m_MaxParticleSize = values.value("maxParticleSize", s.m_MaxParticleSize);
        s.m_VelocityScale = values.value("velocityScale", s.m_VelocityScale);
        s.m_LengthScale = values.value("lengthScale", s.m_LengthScale);
        s.m_CameraVelocityScale = values.value("cameraVelocityScale", s.m_CameraVelocityScale);
        s.m_NormalDirection = values.value("normalDirection", s.m_NormalDirection);
        s.m_SortingFudge = values.value("sortingFudge", s.m_SortingFudge);
    }

    // "size" and "energy" ([min, max]), "emission" ([min, max] per second), "ellipsoid", "localVelocity",
    // "worldVelocity", "rndVelocity", "oneShot", "worldSpace".
    static void ApplyLegacyEmitterValues(EllipsoidParticleEmitter& emitter, const json& values)
    {
        // Sets both ends of a range or neither. Without the key the emitter keeps its own pair;
        // with it, two numbers must be there. The order of the two is not checked.
        const auto range = [&](const char* key, float& lo, float& hi) {
            if (values.contains(key))
            {
                lo = values.at(key).at(0).get<float>();
                hi = values.at(key).at(1).get<float>();
            }
        };
        range("size", emitter.minSize, emitter.maxSize);
        range("energy", emitter.minEnergy, emitter.maxEnergy);
        range("emission", emitter.minEmission, emitter.maxEmission);
        // The vectors are optional one by one and have no default here, so an emitter keeps its
        // original ones. The ellipsoid is the region in which particles appear, the others add to
        // their speed.
        if (values.contains("ellipsoid"))
            emitter.m_Ellipsoid = ReadVector(values.at("ellipsoid"));
        if (values.contains("localVelocity"))
            emitter.localVelocity = ReadVector(values.at("localVelocity"));
        if (values.contains("worldVelocity"))
            emitter.worldVelocity = ReadVector(values.at("worldVelocity"));
        if (values.contains("rndVelocity"))
            emitter.rndVelocity = ReadVector(values.at("rndVelocity"));
        emitter.m_OneShot = values.value("oneShot", emitter.m_OneShot);
        emitter.useWorldSpace = values.value("worldSpace", emitter.useWorldSpace);
    }

    // "colors" (five [r, g, b, a]), "force", "rndForce", "damping", "sizeGrow".
    static void ApplyLegacyAnimatorValues(ParticleAnimator& animator, const json& values)
    {
        // Either no colours, which keeps the animator's own, or all five: the animation has a
        // fixed number of steps, and a shorter list would leave a mix of old and new ones.
        const json colors = values.value("colors", json::array());
        if (!colors.empty() && colors.size() != 5)
            throw std::runtime_error("a particle animator takes five colours");
        for (size_t i = 0; i < colors.size(); ++i)
            animator.colorAnimation[i] = ReadColorBytes(colors[i]);
        if (values.contains("force"))
            animator.force = ReadVector(values.at("force"));
        if (values.contains("rndForce"))
            animator.rndForce = ReadVector(values.at("rndForce"));
        animator.damping = values.value("damping", animator.damping);
        animator.sizeGrow = values.value("sizeGrow", animator.sizeGrow);
    }

    static void ApplyTrailRendererValues(TrailRenderer& trail, const json& values)
    {
        // The trail's own values are the fallback, except for "autodestruct", which is off unless
        // asked for. Serves both described trails and the one generated with a skeleton.
        trail.SetTime(values.value("time", trail.GetTime()));
        trail.SetStartWidth(values.value("startWidth", trail.GetStartWidth()));
        trail.SetEndWidth(values.value("endWidth", trail.GetEndWidth()));
        trail.SetMinVertexDistance(values.value("minVertexDistance", trail.GetMinVertexDistance()));
        trail.SetAutodestruct(values.value("autodestruct", false));
        const json colors = values.value("colors", json::array());
        if (!colors.empty() && colors.size() != 5)
            throw std::runtime_error("a trail takes five colours");
        // The index is the colour's place along the trail. The components are read as integers and
        // narrowed to bytes, so they are meant to be 0 to 255.
        for (size_t i = 0; i < colors.size(); ++i)
        {
            const std::vector<int> c = colors[i].get<std::vector<int>>();
            if (c.size() != 4)
                throw std::runtime_error("a trail colour is [r, g, b, a]");
            trail.SetColor(int(i), ColorRGBA32(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])));
        }
    }

    // For lists that must have an exact length. An absent key throws as well, so callers with an
    // optional value ask for the key first.
    static std::vector<float> ReadFloats(const json& values, const char* key, size_t count)
    {
        std::vector<float> numbers = values.at(key).get<std::vector<float>>();
        if (numbers.size() != count)
            throw std::runtime_error(std::string(key) + " takes " + std::to_string(count) + " numbers");
        return numbers;
    }

    // A reset camera; "backgroundColor" (RGBA), "clearFlags", "rect" (x, y, width, height in 0..1)
    // and "depth" replace its defaults.
    // "width", "height", "colorFormat", "depthFormat", "mipMap", "filterMode" and "wrapMode" of a
    // render texture as it is stored, without surfaces.
    static void ApplyRenderTextureValues(RenderTexture& texture, const json& values)
    {
        // Puts the texture in a known state, from which the getters below supply the values the
        // description leaves out.
        texture.Reset();
        texture.SetWidth(values.value("width", texture.GetWidth()));
        texture.SetHeight(values.value("height", texture.GetHeight()));
        texture.SetColorFormat(values.value("colorFormat", texture.GetColorFormat()));
        texture.SetDepthFormat(values.value("depthFormat", texture.GetDepthFormat()));
        texture.SetMipMap(values.value("mipMap", texture.HasMipMap()));
        // Filter and wrap mode are written into the stored texture settings directly, while the
        // other values go through setters.
        texture.GetSettings().m_FilterMode = values.value("filterMode", texture.GetFilterMode());
        texture.GetSettings().m_WrapMode = values.value("wrapMode", texture.GetWrapMode());
    }

    static void ApplyCameraValues(Camera& camera, const json& values)
    {
        // Must stay the first step, since it would undo the settings below it. The caller sets the
        // target texture after this method has returned.
        camera.Reset();
        // Reset leaves the enabled flag the generic step read alone.
        if (values.contains("backgroundColor"))
        {
            const std::vector<float> c = ReadFloats(values, "backgroundColor", 4);
            camera.SetBackgroundColor(ColorRGBAf(c[0], c[1], c[2], c[3]));
        }
        camera.SetClearFlags(values.value("clearFlags", camera.GetClearFlags()));
        if (values.contains("rect"))
        {
            const std::vector<float> r = ReadFloats(values, "rect", 4);
            camera.SetNormalizedViewportRect(Rectf(r[0], r[1], r[2], r[3]));
        }
        camera.SetDepth(values.value("depth", camera.GetDepth()));
    }

    // "type" ("spot", "directional", "point"), "color", "intensity", "range", "spotAngle",
    // "drawHalo", "shadows" (0 none, 1 hard, 2 soft), "shadowStrength" over the reset light.
    static void ApplyLightValues(Light& light, const json& values)
    {
        light.Reset();
        // The description uses words and the engine numbers. The lookup is made with count first,
        // so that an unknown word is named in the error; at() alone would not tell which one it
        // was.
        static const std::map<std::string, int> kTypes = {
            {"spot", kLightSpot}, {"directional", kLightDirectional}, {"point", kLightPoint}};
        const std::string type = values.value("type", std::string("point"));
        if (kTypes.count(type) == 0)
            throw std::runtime_error("unknown light type " + type);
        light.SetType(kTypes.at(type));
        if (values.contains("color"))
        {
            const std::vector<float> c = ReadFloats(values, "color", 4);
            light.SetColor(ColorRGBAf(c[0], c[1], c[2], c[3]));
        }
        // Intensity, range and angle fall back to the values of the reset light. Halo, shadows and
        // strength have fixed defaults here: no halo, no shadows and full strength.
        light.SetIntensity(values.value("intensity", light.GetIntensity()));
        light.SetRange(values.value("range", light.GetRange()));
        light.SetSpotAngle(values.value("spotAngle", light.GetSpotAngle()));
        light.SetDrawHalo(values.value("drawHalo", false));
        light.SetShadowType(values.value("shadows", 0));
        light.SetShadowStrength(values.value("shadowStrength", 1.0f));
    }

    // "ambientLight", "fog", "fogColor", "fogDensity", "haloStrength", "flareStrength" over the
    // defaults.
    static void ApplyRenderSettingsValues(RenderSettings& settings, const json& values)
    {
        // Returns everything to the defaults, so the getters used as fallbacks below supply them.
        // Colours are changed only when described and must then have four components.
        settings.Reset();
        if (values.contains("ambientLight"))
        {
            const std::vector<float> c = ReadFloats(values, "ambientLight", 4);
            settings.SetAmbientLight(ColorRGBAf(c[0], c[1], c[2], c[3]));
        }
        if (values.contains("fogColor"))
        {
            const std::vector<float> c = ReadFloats(values, "fogColor", 4);
            settings.SetFogColor(ColorRGBAf(c[0], c[1], c[2], c[3]));
        }
        settings.SetFog(values.value("fog", settings.GetFog()));
        settings.SetFogDensity(values.value("fogDensity", settings.GetFogDensity()));
        settings.SetHaloStrength(values.value("haloStrength", settings.GetHaloStrength()));
        settings.SetFlareStrength(values.value("flareStrength", settings.GetFlareStrength()));
    }

    // "texture" (a reference), "layout", "useFog" and "elements" (each "image", "position",
    // "size", "color", "useLightColor", "rotate", "zoom", "fade") over the reset flare.
    void ApplyFlareValues(Flare& flare, const json& values) const
    {
        // Starts from a known state, after which the texture is optional but must be one if it is
        // named.
        flare.Reset();
        if (values.contains("texture"))
        {
            auto* texture = dynamic_pptr_cast<Texture>(Resolve(values.at("texture")));
            if (texture == nullptr)
                throw std::runtime_error("flare texture reference to a non-texture: " + values.at("texture").dump());
            flare.SetTexture(PPtr<Texture>(texture));
        }
        flare.SetTextureLayout(values.value("layout", 0));
        flare.SetUseFog(values.value("useFog", true));
        // Without the key the elements of the reset flare stay. An empty list is different: it
        // goes on and clears them.
        if (!values.contains("elements"))
            return;
        Flare::Elements& elements = flare.GetElements();
        elements.clear();
        for (const json& description : values.at("elements"))
        {
            // A fresh element for each entry, so its own defaults apply to whatever is left out
            // and nothing carries over from the element before.
            FlareElement element;
            element.m_ImageIndex = description.value("image", 0u);
            element.m_Position = description.value("position", element.m_Position);
            element.m_Size = description.value("size", element.m_Size);
            if (description.contains("color"))
            {
                const std::vector<float> c = ReadFloats(description, "color", 4);
                element.m_Color = ColorRGBAf(c[0], c[1], c[2], c[3]);
            }
            element.m_UseLightColor = description.value("useLightColor", element.m_UseLightColor);
            element.m_Rotate = description.value("rotate", element.m_Rotate);
            element.m_Zoom = description.value("zoom", element.m_Zoom);
            element.m_Fade = description.value("fade", element.m_Fade);
            elements.push_back(element);
        }
    }

    // Like Resolve, but never returns an object of another class: the result is a transform or an
    // exception, so callers use it without a null test. Names are looked up without a scope.
    Transform* ResolveTransform(const json& reference) const
    {
        auto* transform = dynamic_pptr_cast<Transform>(Resolve(reference));
        if (transform == nullptr)
            throw std::runtime_error("transform reference to a non-transform: " + reference.dump());
        return transform;
    }

    // Scripts are stored by their names; nothing is bound here (no script runtime runs).
    void ApplyScriptValues(Object& object, const json& values) const
    {
        if (auto* script = dynamic_pptr_cast<MonoScript>(&object))
        {
            // "className" and "assembly" are required, the namespace may be empty. Together they
            // are how the player later finds the class, so a misspelling here goes unnoticed until
            // then.
            script->SetNames(values.at("className").get<std::string>(), values.value("namespace", std::string()),
                             values.at("assembly").get<std::string>());
            script->SetExecutionOrder(values.value("executionOrder", 0));
        }
        if (auto* manager = dynamic_pptr_cast<MonoManager>(&object))
        {
            // Replaces the list of assemblies as a whole, while the scripts below are added one by
            // one.
            manager->AssemblyNames() = values.value("assemblies", std::vector<std::string>());
            for (const json& reference : values.value("scripts", json::array()))
            {
                Object* script = dynamic_pptr_cast<MonoScript>(Resolve(reference));
                if (script == nullptr)
                    throw std::runtime_error("script reference to a non-script: " + reference.dump());
                // The manager stores instance ids and not pointers, so the order in which scripts
                // and manager are processed has no effect.
                manager->GetScripts().insert(script->GetInstanceID());
            }
        }
        // A behaviour without a "script" is let through here. One with "scriptFields" cannot do
        // without it, as the field layout is found through the script.
        if (auto* behaviour = dynamic_pptr_cast<MonoBehaviour>(&object); behaviour != nullptr && values.contains("script"))
        {
            auto* script = dynamic_pptr_cast<MonoScript>(Resolve(values.at("script")));
            if (script == nullptr)
                throw std::runtime_error("script reference to a non-script: " + values.at("script").dump());
            behaviour->SetScriptReference(PPtr<MonoScript>(script));
        }
    }

    // "source": a shader file beside the description, stored as the text (not parsed here);
    // "dependencies": references to the shaders it names; "baked".
    void ApplyShaderValues(Shader& shader, const json& values) const
    {
        // "source" is required for each shader. It is searched for in the object's own source
        // folder first, so shared shaders are read from beside their description.
        const std::string path = SourcePath(values, "source");
        std::string text;
        if (!ReadStringFromFile(text, path))
            throw std::runtime_error("cannot read " + path);
        shader.AssignScriptRaw(text);
        // The name is the path as the description gives it, not the joined one, so the output does
        // not depend on where the sources lie.
        shader.SetPathName(values.at("source").get<std::string>());
        // Kept in the described order. Shaders may depend on ones listed later, since the objects
        // exist already.
        for (const json& reference : values.value("dependencies", json::array()))
            shader.GetDependencies().emplace_back(dynamic_pptr_cast<Shader>(Resolve(reference)));
        shader.SetShaderIsBaked(values.value("baked", false));
    }

    // "shader": a reference; the saved values "floats" {name: number}, "colors" {name: [r, g, b, a]},
    // "textures" {name: {"texture": reference, "scale": [x, y], "offset": [x, y]}}; "keywords".
    void ApplyMaterialValues(Material& material, const json& values) const
    {
        // Only the reference to the shader is stored. The property names below are not compared
        // with what the shader declares, so values are saved as they are described.
        if (values.contains("shader"))
        {
            auto* shader = dynamic_pptr_cast<Shader>(Resolve(values.at("shader")));
            if (shader == nullptr)
                throw std::runtime_error("shader reference to a non-shader: " + values.at("shader").dump());
            material.SetShaderReferenceForStorage(shader);
        }
        TarnePropertySheet& saved = material.GetSavedProperties();
        // Each list is held in a local: items() of a temporary would outlive it.
        const json floats = values.value("floats", json::object());
        const json colors = values.value("colors", json::object());
        const json textures = values.value("textures", json::object());
        for (const auto& [name, value] : floats.items())
            saved.m_Floats[FastPropertyName(name.c_str())] = value.get<float>();
        for (const auto& [name, value] : colors.items())
            saved.m_Colors[FastPropertyName(name.c_str())] =
                ColorRGBAf(value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
                           value.at(3).get<float>());
        for (const auto& [name, entry] : textures.items())
        {
            // A fresh entry for each name. Without "texture" the reference stays empty, yet scale
            // and offset are still saved, so a description can move or scale a slot that has no
            // texture.
            TarneTexEnv env;
            if (entry.contains("texture"))
            {
                auto* texture = dynamic_pptr_cast<Texture>(Resolve(entry.at("texture")));
                if (texture == nullptr)
                    throw std::runtime_error("texture reference to a non-texture: " + entry.dump());
                env.m_Texture = texture;
            }
            // The defaults leave the texture as it is: scale 1 and offset 0 on both axes.
            const json scale = entry.value("scale", json::array({1, 1}));
            const json offset = entry.value("offset", json::array({0, 0}));
            env.m_Scale = Vector2f(scale.at(0).get<float>(), scale.at(1).get<float>());
            env.m_Offset = Vector2f(offset.at(0).get<float>(), offset.at(1).get<float>());
            saved.m_TexEnvs[FastPropertyName(name.c_str())] = env;
        }
        material.SetShaderKeywords(values.value("keywords", std::vector<std::string>()));
    }

    // The links are plain references here: undo them so that destruction does no activation work.
    static void DestroyDescribed(Object* object)
    {
        // The container is emptied so that destroying the game object does not reach its
        // components, each of which is destroyed through its own record. For the same reason a
        // component forgets its game object.
        if (auto* go = dynamic_pptr_cast<GameObject>(object))
            go->GetComponentContainerInternal().clear();
        if (auto* component = dynamic_pptr_cast<Component>(object))
            component->SetGameObjectInternal(nullptr);
        // The hierarchy's links are plain pointers that other destroyed transforms may hold.
        if (auto* transform = dynamic_pptr_cast<Transform>(object))
        {
            transform->GetFatherInternal() = nullptr;
            transform->GetChildrenInternal().clear();
        }
        // Has to be the last step, as the object is gone after it.
        Object::DestroyAndUnregister(object);
    }

    // A reference, not a copy: the records in m_Objects point to values inside it.
    const json& m_Description;
    std::string m_SourceFolder; // where files the description names are read from
    // Set at the start of Build. Generated images are written there and read back from there when
    // textures are filled.
    std::string m_DataFolder;
    // Grows during creation and is then fixed. Entries must not be removed or reordered, because
    // m_ByPlace refers to them by index.
    std::vector<DescribedObject> m_Objects;
    // Descriptions of the objects the builder adds itself; a list, so that pointers stay.
    std::list<json> m_AddedValues;
    // From written file name and path id to the index in m_Objects. An index and not a pointer,
    // since the vector moves its records as it grows.
    std::map<std::pair<std::string, int32_t>, size_t> m_ByPlace;
    // A deque for the same reason as the list above: adding at the end leaves earlier elements
    // where they are.
    std::deque<json> m_GeneratedValues; // values of the objects a description generates
    // Where each object will be found by the reading side. Shared by all the file writers, so it
    // must be complete before the first of them is used.
    SerializedObjectPlacement m_Placement;
};

// A file's "objectsFrom": descriptions of objects several projects share ({"images": [...],
// "objects": [...]}; relative to the source folder unless absolute). Their objects join the file's,
// each told the folder its files are named from, and their images join the description's.
void AddSharedObjects(json& description, const std::string& sourceFolder)
{
    // Changes the description in place and must be finished before a Builder is made, whose
    // records would otherwise point into arrays that still grow. A description without files is
    // passed over here and refused by the builder.
    if (!description.is_object() || !description.contains("files"))
        return;
    for (json& file : description.at("files"))
    {
        if (!file.is_object() || !file.contains("objectsFrom"))
            continue;
        for (const json& entry : file.at("objectsFrom"))
        {
            // Several shared descriptions may be listed; their objects are appended in that order
            // after the file's own.
            const std::string name = entry.get<std::string>();
            const std::string path = IsAbsolutePath(name) ? name : AppendPathName(sourceFolder, name);
            std::string text;
            if (!ReadStringFromFile(text, path))
                throw std::runtime_error("cannot read " + path);
            json shared;
            try
            {
                shared = json::parse(text);
            }
            catch (const json::parse_error& e)
            {
                // The parser knows the position of the error but not the file, so the path is put
                // in front.
                throw std::runtime_error(path + ": " + e.what());
            }
            if (!shared.is_object() || !shared.contains("objects") || !shared.at("objects").is_array())
                throw std::runtime_error(path + ": shared objects are {\"images\": [...], \"objects\": [...]}");
            // Files named by shared objects are found beside the shared description, and not
            // beside the project that uses it.
            const std::string folder = DeleteLastPathNameComponent(path);
            // Creates the entry when the file lists no objects itself; the first push_back then
            // turns the null into an array.
            json& objects = file["objects"];
            for (json& values : shared.at("objects"))
            {
                // Set in each object, because once joined they can no longer be told from the
                // file's own. SourcePath reads it back.
                values["sourceFolder"] = folder;
                objects.push_back(std::move(values));
            }
            // Adding a key to a JSON object does not move its other members, so the loop over
            // "files" can go on. Images are collected for the whole project, as they belong to the
            // data folder and not to one file.
            json& images = description["images"];
            if (images.is_null())
                images = json::array();
            for (json& image : shared.value("images", json::array()))
                images.push_back(std::move(image));
        }
        // The entries have been taken over, so the key is removed and the file looks like one that
        // listed all its objects itself.
        file.erase("objectsFrom");
    }
}
} // namespace

// The boundary for exceptions: whatever derives from std::exception comes back as false with its
// message in error. On success error is left untouched. A failed build may leave some output
// behind.
bool BuildSampleProject(const std::string& descriptionText, const std::string& outputFolder, std::string& error,
                        const std::string& sourceFolder)
{
    try
    {
        // Declared before the builder and so destroyed after it, which the builder's pointers into
        // it require. The shared objects are joined while nothing points into it yet.
        json description = json::parse(descriptionText);
        AddSharedObjects(description, sourceFolder);
        // A description written elsewhere (a variant of another) may name the folder its files are in.
        Builder builder(description, sourceFolder);
        builder.Build(outputFolder);
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

// Reads the description and, if a path is given, the list of script classes, then goes on with the
// text form. File errors are reported in the same way as build errors, through error and false.
bool BuildSampleProjectFromFile(const std::string& descriptionPath, const std::string& outputFolder,
                                std::string& error, const std::string& sourceFolder,
                                const std::string& scriptFieldsPath)
{
    std::string text;
    if (!ReadStringFromFile(text, descriptionPath))
    {
        error = "cannot read " + descriptionPath;
        return false;
    }
    // An empty path means that the description is used as it is, with its own "scriptClasses" if
    // it has any.
    if (!scriptFieldsPath.empty())
    {
        std::string fields;
        if (!ReadStringFromFile(fields, scriptFieldsPath))
        {
            error = "cannot read " + scriptFieldsPath;
            return false;
        }
        try
        {
            json description = json::parse(text);
            // Replaces any list already in the description, so the separate file decides. The
            // result is turned back into text because BuildSampleProject takes text and parses it
            // again.
            description["scriptClasses"] = json::parse(fields).at("classes");
            text = description.dump();
        }
        catch (const std::exception& e)
        {
            error = e.what();
            return false;
        }
    }
    // Without a source folder, files are looked for beside the description: for
    // "samples/town.json" that is "samples".
    return BuildSampleProject(text, outputFolder, error,
                              sourceFolder.empty() ? DeleteLastPathNameComponent(descriptionPath) : sourceFolder);
}
} // namespace Tarne
