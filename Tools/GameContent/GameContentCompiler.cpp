#include "Tools/GameContent/GameContentCompiler.h"
#include "Tools/GameContent/ControlBindings.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/NavMeshBaker/SceneBake.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Tarne
{
namespace
{
using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kMainData = "mainData";
constexpr const char* kResources = "resources.assets";
constexpr const char* kSharedAssets = "sharedassets0.assets";
constexpr const char* kBuiltinResources = "tarne default resources";
// Marks an object that an included prefab's tree starts at (not a key of the sources).
constexpr const char* kOwnScope = "$ownScope";

json Ref(const std::string& file, int32_t pathID)
{
    return json{{"file", file}, {"pathID", pathID}};
}

std::string ReadText(const std::string& path)
{
    std::string text;
    if (!ReadStringFromFile(text, path))
        throw std::runtime_error("cannot read " + path);
    return text;
}

json ReadJson(const std::string& path)
{
    try
    {
        return json::parse(ReadText(path));
    }
    catch (const json::parse_error& error)
    {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// Level names, a line each; blank lines and lines starting with "#" are skipped.
std::vector<std::string> ReadLevelList(const std::string& path)
{
    std::vector<std::string> levels;
    const std::string text = ReadText(path);
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty() && line[0] != '#')
            levels.push_back(line);
        start = end + 1;
    }
    return levels;
}

// The object's list under key, in place (component addresses identify components).
const json& Items(const json& object, const char* key)
{
    static const json kNone = json::array();
    const auto found = object.find(key);
    return found != object.end() ? *found : kNone;
}

class ContentCompiler
{
public:
    explicit ContentCompiler(const GameContentOptions& options) : m_Options(options) {}

    json Describe()
    {
        const json layouts = ReadJson(m_Options.scriptFieldsPath);
        m_Description["scriptClasses"] = layouts.at("classes");
        for (const json& entry : layouts.at("classes"))
            m_ScriptClasses[entry.at("class").get<std::string>()].push_back(entry);
        m_Description["paths"] = json::object();

        // A level's scene lies in the Scenes folder beside the list that names it.
        std::vector<std::string> levels = ReadLevelList(AppendPathName(m_Options.contentFolder, "levels.txt"));
        std::vector<std::string> sceneFolders(levels.size(), AppendPathName(m_Options.contentFolder, "Scenes"));
        for (const std::string& list : m_Options.moreLevelLists)
            for (const std::string& level : ReadLevelList(list))
            {
                levels.push_back(level);
                sceneFolders.push_back(AppendPathName(DeleteLastPathNameComponent(list), "Scenes"));
            }
        for (size_t i = 0; i < levels.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (levels[i] == levels[j])
                    throw std::runtime_error("the level " + levels[i] + " is listed twice");
        if (levels.empty())
            throw std::runtime_error("levels.txt names no level");

        AddManagers(levels);
        AddAssetFiles();
        AddToneClips();
        AddTextAssets();
        // Clips before the rigs that play them, prefabs before the scenes that name them.
        AddClips();
        AddSounds();
        AddPrefabs();
        AddBundles();
        for (size_t i = 0; i < levels.size(); ++i)
        {
            // Level k > 0 is read from "level<k - 1>", beside its "sharedassets<k>.assets".
            const std::string file = i == 0 ? kMainData : "level" + std::to_string(i - 1);
            const std::string source = AppendPathName(sceneFolders[i], levels[i] + ".scene.json");
            const json scene = ReadJson(source);
            if (!scene.is_object() || !scene.contains("objects") || !scene.at("objects").is_array())
                throw std::runtime_error(source + ": a scene is {\"objects\": [...]}");
            RefuseTooManyCovers(source, scene.at("objects"));
            const std::string scope = "Scenes/" + levels[i] + "/";
            json& objects = m_Trees.emplace_back(scene.at("objects"));
            ExpandRigs(objects, fs::path(sceneFolders[i]).parent_path().string());
            if (i == 0)
                for (const std::string& boot : m_Options.bootObjects)
                    objects.push_back(json{{"name", boot}, {"components", json::array({json{{"script", boot}}})}});
            Declare(file, source, scope, scope, objects);
            Emit(file, source, scope, scope, objects, nullptr);
            const std::string assets = i == 0 ? kSharedAssets : "sharedassets" + std::to_string(i) + ".assets";
            FileObjects(assets);
            if (NavMeshBaking::HasSceneNavigation(scene))
                AddLevelNavMesh(levels[i], scene, file, assets);
            if (scene.contains("renderSettings"))
                AddRenderSettings(source, scene.at("renderSettings"), file);
        }
        AddScripts();

        json files = json::array();
        for (auto& [name, objects] : m_Files)
            files.push_back(json{{"name", name}, {"objects", objects}});
        if (!m_Options.builtinResources.empty())
            files.push_back(json{{"name", kBuiltinResources},
                                 {"readAs", "library/tarne default resources"},
                                 {"objects", json::array()},
                                 {"objectsFrom", m_Options.builtinResources}});
        m_Description["files"] = files;
        return m_Description;
    }

    // The keys of the bundles described, each written first as its "CAB-<key>" file.
    const std::vector<std::string>& BundleKeys() const { return m_BundleKeys; }

private:
    json& FileObjects(const std::string& file) { return m_Files.try_emplace(file, json::array()).first->second; }
    int32_t NextID(const std::string& file) { return ++m_NextPathID.try_emplace(file, 100).first->second; }

    json& Add(const std::string& file, int32_t pathID, const std::string& className)
    {
        json& objects = FileObjects(file);
        objects.push_back(json{{"pathID", pathID}, {"class", className}});
        return objects.back();
    }

    // The gunners name a cover in their messages by one byte: its index among the level's objects
    // with the cover tag. A level with more covers could not be played consistently online.
    static size_t CountTagged(const json& objects, const std::string& tag)
    {
        size_t n = 0;
        for (const json& object : objects)
        {
            if (!object.is_object())
                continue;
            if (object.contains("tag") && object.at("tag") == tag)
                ++n;
            if (object.contains("children") && object.at("children").is_array())
                n += CountTagged(object.at("children"), tag);
        }
        return n;
    }

    static void RefuseTooManyCovers(const std::string& source, const json& objects)
    {
        constexpr size_t kMaxCovers = 256;
        const size_t covers = CountTagged(objects, "Cover");
        if (covers > kMaxCovers)
            throw std::runtime_error(source + ": " + std::to_string(covers) + " objects carry the Cover tag; a level holds at most " +
                                     std::to_string(kMaxCovers));
    }

    void AddManagers(const std::vector<std::string>& levels)
    {
        Add(kMainData, 1, "PlayerSettings")["targetGlesGraphics"] = m_Options.targetGlesGraphics;
        // "Settings/controls.txt": the input axes (Tools/GameContent/ControlBindings.h) in place of
        // the engine's defaults.
        json& input = Add(kMainData, 2, "InputManager");
        const std::string controlsFile = AppendPathName(m_Options.contentFolder, "Settings/controls.txt");
        if (IsFileCreated(controlsFile))
        {
            std::string text;
            if (!ReadStringFromFile(text, controlsFile))
                throw std::runtime_error("cannot read " + controlsFile);
            input["fields"] = json{{"m_Axes", ControlBindingsToAxes(ReadControlBindings(text, controlsFile))}};
        }
        json& tags = Add(kMainData, 3, "TagManager");
        // "tags.json": {"tags": [user tags in number order], "layers": {"8": "name"}}.
        const std::string tagFile = AppendPathName(m_Options.contentFolder, "tags.json");
        if (IsFileCreated(tagFile))
        {
            const json stored = ReadJson(tagFile);
            for (const auto& [key, value] : stored.items())
                tags[key] = value;
        }
        // "layers.json": {"layers": {"8": "name"}}, the physics layers' names.
        const std::string layerFile = AppendPathName(m_Options.contentFolder, "layers.json");
        if (IsFileCreated(layerFile))
            tags["layers"] = ReadJson(layerFile).at("layers");
        Add(kMainData, 4, "AudioManager");
        Add(kMainData, 5, "ScriptMapper")["shaders"] = json::array();
        json& mono = Add(kMainData, 6, "MonoManager");
        std::vector<std::string> assemblies{"TarneEngine.dll", ""};
        for (const std::string& name : m_Options.assemblies)
            if (name != "TarneEngine.dll")
                assemblies.push_back(name);
        mono["assemblies"] = assemblies;
        Add(kMainData, 7, "RenderManager");
        Add(kMainData, 8, "TimeManager");
        Add(kMainData, 9, "AnimationManager");
        Add(kMainData, 10, "DelayedCallManager");
        Add(kMainData, 11, "PhysicsManager");
        Add(kMainData, 12, "BuildSettings")["fields"] = json{{"levels", levels}};
        Add(kMainData, 13, "QualitySettings");
        Add(kMainData, 14, "ResourceManager")["container"] = json::array();
        // "NavMeshLayers.json": {"layers": [{"index", "name", "cost"}]} over the defaults, in the
        // manager slot after the network's two (made fresh when absent).
        const std::string navigationFile = AppendPathName(m_Options.contentFolder, "NavMeshLayers.json");
        if (IsFileCreated(navigationFile))
            Add(kMainData, 17, "NavMeshLayers")["layers"] = ReadJson(navigationFile).at("layers");
        FileObjects(kSharedAssets);
        FileObjects(kResources);
    }

    // The level's navmesh, baked from its scene with the markers checked, in the level's assets;
    // its NavMeshSettings in the level.
    void AddLevelNavMesh(const std::string& level, const json& scene, const std::string& file,
                         const std::string& assets)
    {
        const NavMeshBaking::SceneBake bake = NavMeshBaking::ReadSceneBake(scene, level);
        NavMeshBaking::BakeScene(bake, level);
        const int32_t navMeshID = NextID(assets);
        json& navMesh = Add(assets, navMeshID, "NavMesh");
        navMesh["name"] = level + " NavMesh";
        navMesh["bake"] = NavMeshBaking::WriteBakeDescription(bake.description);
        Add(file, NextID(file), "NavMeshSettings")["navMesh"] = Ref(assets, navMeshID);
    }

    // The level's lighting look ({"ambientLight": [r, g, b, a], "fog", ...}, the builder's render
    // settings values); a level without one has the engine's defaults.
    void AddRenderSettings(const std::string& source, const json& values, const std::string& file)
    {
        if (!values.is_object())
            throw std::runtime_error(source + ": \"renderSettings\" is an object of values");
        json& settings = Add(file, NextID(file), "RenderSettings");
        for (const auto& [key, value] : values.items())
            settings[key] = value;
    }

    json& Manager(const std::string& className)
    {
        for (json& object : FileObjects(kMainData))
            if (object.at("class") == className)
                return object;
        throw std::logic_error("no " + className);
    }
    json& Container() { return Manager("ResourceManager")["container"]; }

    // Every PNG becomes a Texture2D, every WAV an AudioClip and every shader a Shader of the shared
    // assets, named by its path in the content folder; the shaders join the shader table under the
    // names they declare. Materials ("<name>.material.json") follow, naming those by path.
    void AddAssetFiles()
    {
        std::vector<std::pair<std::string, fs::directory_entry>> materials;
        for (const std::string& folder : ContentFolders())
        {
            for (const fs::directory_entry& entry : SortedFiles(folder))
            {
                const std::string relative = fs::relative(entry.path(), folder).generic_string();
                // The builder reads the content folder's files by relative path, generated ones by full path.
                const std::string file =
                    folder == m_Options.contentFolder ? relative : fs::absolute(entry.path()).string();
                std::string extension = entry.path().extension().string();
                std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
                if (relative.ends_with(".material.json"))
                    materials.emplace_back(folder, entry);
                if (relative.ends_with(".mesh.json"))
                    AddMesh(folder, entry);
                if (relative.ends_with(".image.json"))
                    AddGeneratedTexture(entry, relative);
                const char* className = extension == ".png"      ? "Texture2D"
                                        : extension == ".wav"    ? "AudioClip"
                                        : extension == ".shader" ? "Shader"
                                                                 : nullptr;
                if (className == nullptr)
                    continue;
                const int32_t id = NextID(kSharedAssets);
                json& asset = Add(kSharedAssets, id, className);
                asset["name"] = entry.path().stem().string();
                m_Description["paths"][relative] = Ref(kSharedAssets, id);
                if (extension == ".shader")
                {
                    asset["source"] = file;
                    Manager("ScriptMapper")["shaders"].push_back(
                        json{{"name", DeclaredShaderName(entry.path().string())}, {"shader", Ref(kSharedAssets, id)}});
                    continue;
                }
                asset[extension == ".png" ? "imageFile" : "wavFile"] = file;
            }
        }
        AddBuiltinShaders();
        for (const auto& [folder, entry] : materials)
            AddMaterial(folder, entry);
    }

    // The shaders of the built-in resources file, for materials to name as "Builtin/<file name>";
    // those of a description marked "shaderTable" (the engine's lit "Diffuse" and "VertexLit") join
    // the shader table under their declared names too, so that a fallback by name finds them.
    void AddBuiltinShaders()
    {
        for (const std::string& description : m_Options.builtinResources)
        {
            const json shared = ReadJson(description);
            const bool named = shared.value("shaderTable", false);
            for (const json& object : shared.value("objects", json::array()))
            {
                if (!object.is_object() || object.value("class", std::string()) != "Shader" || !object.contains("source"))
                    continue;
                const std::string source = object.at("source").get<std::string>();
                const json ref = Ref(kBuiltinResources, object.at("pathID").get<int32_t>());
                m_Description["paths"]["Builtin/" + fs::path(source).filename().string()] = ref;
                if (!named)
                    continue;
                const std::string path = AppendPathName(DeleteLastPathNameComponent(description), source);
                Manager("ScriptMapper")["shaders"].push_back(json{{"name", DeclaredShaderName(path)}, {"shader", ref}});
            }
        }
    }

    std::vector<std::string> ContentFolders() const
    {
        std::vector<std::string> folders{m_Options.contentFolder};
        for (const std::string& folder : m_Options.generatedFolders)
            if (fs::is_directory(folder))
                folders.push_back(folder);
        return folders;
    }

    // The name in the shader's first `Shader "name"` line.
    static std::string DeclaredShaderName(const std::string& path)
    {
        const std::string text = ReadText(path);
        size_t at = 0;
        while ((at = text.find("Shader", at)) != std::string::npos)
        {
            const size_t lineStart = text.rfind('\n', at);
            const bool startsLine = at == 0 || lineStart == at - 1;
            const size_t open = text.find_first_not_of(" \t", at + 6);
            if (startsLine && open != std::string::npos && text[open] == '"')
            {
                const size_t close = text.find('"', open + 1);
                if (close != std::string::npos && text.find('\n', open) > close && close > open + 1)
                    return text.substr(open + 1, close - open - 1);
            }
            at += 6;
        }
        throw std::runtime_error(path + ": no Shader \"name\" line");
    }

    // {"shader": "<content path>", "textures": {"_MainTex": {"texture": "<content path>"}},
    // "colors": {...}, "floats": {...}}: the builder's material values with paths for references.
    void AddMaterial(const std::string& folder, const fs::directory_entry& entry)
    {
        const std::string source = entry.path().string();
        const json described = ReadJson(source);
        if (!described.is_object() || !described.contains("shader") || !described.at("shader").is_string())
            throw std::runtime_error(source + ": a material names its \"shader\" by path");
        std::string relative = fs::relative(entry.path(), folder).generic_string();
        relative.resize(relative.size() - std::string(".material.json").size());
        json values = described;
        values["shader"] = AssetRef(source, described.at("shader"));
        if (values.contains("textures"))
            for (auto& [name, slot] : values["textures"].items())
                if (slot.is_object() && slot.contains("texture"))
                    slot["texture"] = AssetRef(source + ", texture " + name, slot.at("texture"));
        const int32_t id = NextID(kSharedAssets);
        json& asset = Add(kSharedAssets, id, "Material");
        for (const auto& [key, value] : values.items())
            asset[key] = value;
        asset["name"] = fs::path(relative).filename().string();
        m_Description["paths"][relative + ".material"] = Ref(kSharedAssets, id);
    }

    // "<name>.mesh.json": the builder's mesh values ({"shape": {"kind": "cube", ...}}), reached as
    // "<name>.mesh".
    void AddMesh(const std::string& folder, const fs::directory_entry& entry)
    {
        const json described = ReadJson(entry.path().string());
        if (!described.is_object() || !described.contains("shape"))
            throw std::runtime_error(entry.path().string() + ": a mesh names its \"shape\"");
        std::string relative = fs::relative(entry.path(), folder).generic_string();
        relative.resize(relative.size() - std::string(".json").size());
        const int32_t id = NextID(kSharedAssets);
        json& asset = Add(kSharedAssets, id, "Mesh");
        for (const auto& [key, value] : described.items())
            asset[key] = value;
        asset["name"] = fs::path(relative).stem().string();
        m_Description["paths"][relative] = Ref(kSharedAssets, id);
    }

    // "<name>.image.json" (the builder's generated image values: {"pattern": "tiles", "width",
    // "height", ...}) becomes a Texture2D reached as "<name>.png", its PNG painted into the data
    // folder at build time.
    void AddGeneratedTexture(const fs::directory_entry& entry, const std::string& relative)
    {
        json image = ReadJson(entry.path().string());
        if (!image.is_object() || !image.contains("pattern"))
            throw std::runtime_error(entry.path().string() + ": a generated image names its \"pattern\"");
        std::string name = relative.substr(0, relative.size() - std::string(".image.json").size());
        std::string file = "Generated-" + name + ".png";
        std::replace(file.begin(), file.end(), '/', '-');
        image["file"] = file;
        m_Description["images"].push_back(image);
        const int32_t id = NextID(kSharedAssets);
        json& asset = Add(kSharedAssets, id, "Texture2D");
        asset["name"] = fs::path(name).filename().string();
        asset["image"] = file;
        m_Description["paths"][name + ".png"] = Ref(kSharedAssets, id);
    }

    json AssetRef(const std::string& where, const json& path) const
    {
        const json& paths = m_Description.at("paths");
        if (!path.is_string() || !paths.contains(path.get<std::string>()))
            throw std::runtime_error(where + ": no asset " + path.dump());
        return paths.at(path.get<std::string>());
    }

    // Every "Sounds/<name>.tone.json" of the content becomes the resource clip "<name>": its object
    // is the tone the builder makes ({"frequency", "seconds", "fade", "rate"}).
    void AddToneClips()
    {
        const std::string suffix = ".tone.json";
        for (const std::string& content : ContentFolders())
        {
            const std::string folder = AppendPathName(content, "Sounds");
            if (!fs::is_directory(folder))
                continue;
            for (const fs::directory_entry& entry : SortedFiles(folder))
            {
                std::string name = fs::relative(entry.path(), folder).generic_string();
                if (!name.ends_with(suffix))
                    continue;
                name.resize(name.size() - suffix.size());
                const json tone = ReadJson(entry.path().string());
                if (!tone.is_object())
                    throw std::runtime_error(entry.path().string() + ": a tone is one object");
                const int32_t id = NextID(kResources);
                json& asset = Add(kResources, id, "AudioClip");
                asset["name"] = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
                asset["tone"] = tone;
                AddToContainer(name, Ref(kResources, id));
                m_Description["paths"]["Sounds/" + name] = Ref(kResources, id);
            }
        }
    }

    // Every file of each text-asset folder, at its relative path there, by which scenes also name it.
    void AddTextAssets()
    {
        for (const std::string& folder : m_Options.textAssetsFolders)
        {
            if (!fs::is_directory(folder))
                continue;
            for (const fs::directory_entry& entry : SortedFiles(folder))
            {
                const std::string relative = fs::relative(entry.path(), folder).generic_string();
                const int32_t id = NextID(kResources);
                json& asset = Add(kResources, id, "TextAsset");
                asset["name"] = entry.path().filename().string();
                asset["textFile"] = entry.path().string(); // bytes, not text: the records are binary
                AddToContainer(relative, Ref(kResources, id));
                m_Description["paths"][relative] = Ref(kResources, id);
            }
        }
    }

    void AddToContainer(const std::string& path, const json& reference)
    {
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        Container().push_back(json{{"path", lower}, {"object", reference}});
    }

    void AddPrefabs()
    {
        std::vector<std::pair<std::string, const json*>> prefabs;
        for (const std::string& content : ContentFolders())
        {
            DeclarePrefabs(AppendPathName(content, "Prefabs"), prefabs);
            DeclareRigs(AppendPathName(content, "Rigs"), prefabs);
        }
        DeclareClipFolders(prefabs);
        for (size_t i = 0; i < prefabs.size(); ++i)
            Emit(kResources, prefabs[i].first, m_PrefabBases[i].first, m_PrefabBases[i].second, *prefabs[i].second,
                 nullptr);
    }

    // "Clips/ClipFolders.tsv": a row per folder of clip prefabs (folder, rig). Each clip the rig
    // carries becomes the prefab "Characters/<folder>/<clip>", an object whose Animation holds that
    // clip alone: the model builder copies a figure's clips from them by name.
    void DeclareClipFolders(std::vector<std::pair<std::string, const json*>>& prefabs)
    {
        const std::string table = AppendPathName(m_Options.contentFolder, "Clips/ClipFolders.tsv");
        if (!IsFileCreated(table))
            return;
        int lineNumber = 0;
        for (const std::string& line : TextLines(ReadText(table)))
        {
            ++lineNumber;
            const std::string where = table + ":" + std::to_string(lineNumber);
            const std::vector<std::string> cells = TableCells(line);
            if (cells.empty())
                continue;
            if (cells.size() != 2 || cells[0].empty() || cells[0].find('/') != std::string::npos)
                throw std::runtime_error(where + ": a row is a folder name and a rig");
            const auto clips = m_ClipsOfRig.find(cells[1]);
            if (clips == m_ClipsOfRig.end())
                throw std::runtime_error(where + ": the clip map gives the rig " + cells[1] + " no clips");
            for (const std::string& path : clips->second)
            {
                const std::string name = fs::path(path).stem().string();
                const json root{{"name", name},
                                {"components", json::array({json{{"class", "Animation"},
                                                                 {"animation", path},
                                                                 {"animations", json::array({path})},
                                                                 {"playAutomatically", false}}})}};
                DeclarePrefab(where, "Characters/" + cells[0] + "/" + name, root, prefabs);
            }
        }
    }

    void DeclarePrefabs(const std::string& folder, std::vector<std::pair<std::string, const json*>>& prefabs)
    {
        if (!fs::is_directory(folder))
            return;
        for (const fs::directory_entry& entry : SortedFiles(folder))
        {
            std::string relative = fs::relative(entry.path(), folder).generic_string();
            const std::string suffix = ".prefab.json";
            if (!relative.ends_with(suffix))
                continue;
            relative.resize(relative.size() - suffix.size());
            json root = ReadJson(entry.path().string());
            if (!root.is_object())
                throw std::runtime_error(entry.path().string() + ": a prefab is one object");
            // {"rig": name}: the rig's model (Rigs/<name>.rig.json) under the file's name.
            if (root.contains("rig") && root.at("rig").is_string())
            {
                const std::string rig = root.at("rig").get<std::string>();
                const std::string source = AppendPathName(fs::path(folder).parent_path().string(), "Rigs/" + rig + ".rig.json");
                root = RigPrefab(rig, ReadJson(source));
                const size_t slash = relative.rfind('/');
                root["name"] = relative.substr(slash == std::string::npos ? 0 : slash + 1);
            }
            std::vector<std::string> including{relative};
            DeclarePrefab(entry.path().string(), relative, WithIncludes(entry.path().string(), root, including), prefabs);
        }
    }

    // The object with each {"prefab": container path} among its descendants replaced by that
    // prefab's tree (renamed by a "name" beside it), whose references stay relative to its own root.
    // including: the container paths being included, outermost first (a prefab may not include itself).
    json WithIncludes(const std::string& source, const json& object, std::vector<std::string>& including) const
    {
        json expanded = object;
        if (!object.is_object() || !object.contains("children") || !object.at("children").is_array())
            return expanded;
        json& children = expanded["children"];
        for (json& child : children)
        {
            if (!child.is_object() || !child.contains("prefab"))
            {
                child = WithIncludes(source, child, including);
                continue;
            }
            for (const auto& [key, value] : child.items())
                if (key != "prefab" && key != "name")
                    throw std::runtime_error(source + ": an included prefab takes only a \"name\", not \"" + key + "\"");
            if (!child.at("prefab").is_string() || (child.contains("name") && !child.at("name").is_string()))
                throw std::runtime_error(source + ": an included prefab's \"prefab\" and \"name\" are texts");
            const std::string path = child.at("prefab").get<std::string>();
            if (std::find(including.begin(), including.end(), path) != including.end())
                throw std::runtime_error(source + ": the prefab " + path + " includes itself");
            const std::string file = PrefabSource(path);
            if (file.empty())
                throw std::runtime_error(source + ": no prefab " + path + " to include");
            including.push_back(path);
            json included = WithIncludes(file, ReadJson(file), including);
            including.pop_back();
            if (!included.is_object())
                throw std::runtime_error(file + ": a prefab is one object");
            included["name"] = child.value("name", path.substr(path.rfind('/') + 1));
            included[kOwnScope] = true;
            child = std::move(included);
        }
        return expanded;
    }

    // The source of the prefab at a container path in the content folders; empty when none has it.
    std::string PrefabSource(const std::string& path) const
    {
        for (const std::string& content : ContentFolders())
        {
            const std::string file = AppendPathName(content, "Prefabs/" + path + ".prefab.json");
            if (IsFileCreated(file))
                return file;
        }
        return std::string();
    }

    // One prefab at its container path (relative, "things/crate").
    void DeclarePrefab(const std::string& source, const std::string& relative, const json& root,
                       std::vector<std::pair<std::string, const json*>>& prefabs)
    {
        const size_t slash = relative.rfind('/');
        // The root's path is the container path: its name is the file's.
        const std::string base = "Prefabs/" + (slash == std::string::npos ? "" : relative.substr(0, slash + 1));
        const std::string fileName = relative.substr(slash == std::string::npos ? 0 : slash + 1);
        if (root.contains("name") && root.at("name") != fileName)
            throw std::runtime_error(source + ": the root's name must be the file's");
        json named = root;
        named["name"] = fileName;
        const json& tree = m_Trees.emplace_back(json::array({named}));
        const std::string scope = "Prefabs/" + relative + "/";
        Declare(kResources, source, base, scope, tree);
        prefabs.emplace_back(source, &tree);
        AddToContainer(relative, m_Description["paths"]["Prefabs/" + relative]);
        m_PrefabBases.emplace_back(base, scope);
    }

    // "Bundles/<key>.bundle.json": one object, the model ({"rig": name} for a rig's, or a texture:
    // AddTextureBundle), in a file of its own ("CAB-<key>") with the bundle object at path id 1: the model its main asset under its
    // name, every object of the file in its preload table. Its objects may name the content's assets.
    void AddBundles()
    {
        for (const std::string& content : ContentFolders())
        {
            const std::string folder = AppendPathName(content, "Bundles");
            if (!fs::is_directory(folder))
                continue;
            for (const fs::directory_entry& entry : SortedFiles(folder))
            {
                const std::string source = entry.path().string();
                std::string key = fs::relative(entry.path(), folder).generic_string();
                const std::string suffix = ".bundle.json";
                if (!key.ends_with(suffix))
                    continue;
                key.resize(key.size() - suffix.size());
                if (key.find('/') != std::string::npos || key.empty())
                    throw std::runtime_error(source + ": a bundle's key is its file name, in Bundles itself");
                json root = ReadJson(source);
                if (root.is_object() && root.contains("texture") && root.contains("name"))
                {
                    AddTextureBundle(key, root);
                    continue;
                }
                // {"rig": name, "components": [...]}: the rig's model (Rigs/<name>.rig.json), as its
                // prefab has it, with the bundle's own components before the rig's.
                if (root.is_object() && root.contains("rig") && root.at("rig").is_string())
                {
                    const std::string rig = root.at("rig").get<std::string>();
                    json components = root.value("components", json::array());
                    root = RigPrefab(rig, ReadJson(AppendPathName(content, "Rigs/" + rig + ".rig.json")));
                    for (const json& component : root.at("components"))
                        components.push_back(component);
                    root["components"] = components;
                }
                if (!root.is_object() || !root.contains("name") || !root.at("name").is_string())
                    throw std::runtime_error(source + ": a bundle is one named object, its model, or a rig's");
                const std::string file = "CAB-" + key;
                // As in a prefab, references inside the model start below its root.
                const std::string base = "Bundles/" + key + "/";
                const std::string scope = base + root.at("name").get<std::string>() + "/";
                const json& tree = m_Trees.emplace_back(json::array({root}));
                Declare(file, source, base, scope, tree);
                Emit(file, source, base, scope, tree, nullptr);
                json preload = json::array();
                for (const json& object : FileObjects(file))
                    preload.push_back(Ref(file, object.at("pathID").get<int32_t>()));
                json& bundle = Add(file, 1, "AssetBundle");
                bundle["name"] = key;
                bundle["preload"] = preload;
                bundle["mainAsset"] = m_Description["paths"][base + root.at("name").get<std::string>()];
                bundle["container"] = json::array({root.at("name")});
                m_BundleKeys.push_back(key);
            }
        }
    }

    // "Clips/ClipMap.tsv": a row per clip name the game plays (name, motion, length in seconds,
    // wrap mode "default", "once", "loop", "pingpong" or "clamp", and the rigs that have it, space
    // separated). Each becomes the AnimationClip "Clips/<name>.clip" of its motion,
    // "Clips/<motion>.clip.json", stretched to the length: {"length": its own seconds, "curves":
    // [{"path": bone path, "rotate": "x", "y" or "z", "keys": [[time, degrees], ...]} or {"path",
    // "property": "m_LocalPosition.y", "keys": [[time, value], ...]}]}; the keys are eased (flat
    // tangents). Each rig's root gets an Animation with its clips.
    void AddClips()
    {
        const std::string map = AppendPathName(m_Options.contentFolder, "Clips/ClipMap.tsv");
        if (!IsFileCreated(map))
            return;
        std::map<std::string, json> motions;
        int lineNumber = 0;
        for (const std::string& line : TextLines(ReadText(map)))
        {
            ++lineNumber;
            const std::string where = map + ":" + std::to_string(lineNumber);
            const std::vector<std::string> cells = TableCells(line);
            if (cells.empty())
                continue;
            if (cells.size() != 5)
                throw std::runtime_error(where + ": a row is name, motion, length, wrap mode and rigs");
            static const std::map<std::string, int> kWrapModes = {
                {"default", 0}, {"once", 1}, {"loop", 2}, {"pingpong", 4}, {"clamp", 8}};
            const auto wrap = kWrapModes.find(cells[3]);
            if (wrap == kWrapModes.end())
                throw std::runtime_error(where + ": no wrap mode " + cells[3]);
            const float length = TableNumber(cells[2], where);
            if (!(length > 0.0f))
                throw std::runtime_error(where + ": a clip's length is above 0");
            auto motion = motions.find(cells[1]);
            if (motion == motions.end())
            {
                const std::string source = AppendPathName(m_Options.contentFolder, "Clips/" + cells[1] + ".clip.json");
                motion = motions.emplace(cells[1], ReadJson(source)).first;
            }
            const std::string path = "Clips/" + cells[0] + ".clip";
            if (m_Description["paths"].contains(path))
                throw std::runtime_error(where + ": the clip " + cells[0] + " is mapped twice");
            const int32_t id = NextID(kSharedAssets);
            json& clip = Add(kSharedAssets, id, "AnimationClip");
            clip["name"] = cells[0];
            clip["wrapMode"] = wrap->second;
            clip["curves"] = ClipCurves(where + ", motion " + cells[1], motion->second, length);
            m_Description["paths"][path] = Ref(kSharedAssets, id);
            std::istringstream rigs(cells[4]);
            for (std::string rig; rigs >> rig;)
                m_ClipsOfRig[rig].push_back(path);
        }
    }

    static float TableNumber(const std::string& cell, const std::string& where)
    {
        size_t used = 0;
        float value = 0.0f;
        try
        {
            value = std::stof(cell, &used);
        }
        catch (const std::exception&)
        {
            used = 0;
        }
        if (used == 0 || used != cell.size() || !std::isfinite(value))
            throw std::runtime_error(where + ": \"" + cell + "\" is no number");
        return value;
    }

    // A row's tab-separated cells; none for a blank line, a "#" comment or the "name" header.
    static std::vector<std::string> TableCells(const std::string& line)
    {
        std::vector<std::string> cells;
        if (line.empty() || line[0] == '#')
            return cells;
        for (size_t start = 0;;)
        {
            const size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (cells[0] == "name")
            cells.clear();
        return cells;
    }

    // "Sounds.tsv": a row per sound (name, frequency in Hz, length in seconds, envelope: the seconds
    // it fades in and out), each a sine tone written as a 16-bit WAV clip, the resource
    // "Sounds/<name>".
    void AddSounds()
    {
        const std::string table = AppendPathName(m_Options.contentFolder, "Sounds.tsv");
        if (!IsFileCreated(table))
            return;
        int lineNumber = 0;
        for (const std::string& line : TextLines(ReadText(table)))
        {
            ++lineNumber;
            const std::vector<std::string> cells = TableCells(line);
            if (cells.empty())
                continue;
            const std::string where = table + ":" + std::to_string(lineNumber);
            if (cells.size() != 4)
                throw std::runtime_error(where + ": a row is name, frequency, length and envelope");
            const float frequency = TableNumber(cells[1], where), seconds = TableNumber(cells[2], where),
                        fade = TableNumber(cells[3], where);
            if (!(frequency > 0.0f && frequency < 20000.0f) || !(seconds > 0.0f && seconds <= 10.0f) ||
                !(fade >= 0.0f && 2.0f * fade <= seconds))
                throw std::runtime_error(where +
                                         ": a tone of 0-20000 Hz lasts up to 10 s and fades in less than half of it");
            const std::string path = "Sounds/" + cells[0];
            const int32_t id = NextID(kResources);
            json& clip = Add(kResources, id, "AudioClip");
            clip["name"] = cells[0];
            clip["tone"] = json{{"frequency", frequency}, {"seconds", seconds}, {"fade", fade}};
            AddToContainer(path, Ref(kResources, id));
            m_Description["paths"][path] = Ref(kResources, id);
        }
    }

    static std::vector<std::string> TextLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // The builder's curves of a motion stretched to length seconds.
    static json ClipCurves(const std::string& where, const json& motion, float length)
    {
        const float own = motion.at("length").get<float>();
        if (!(own > 0.0f))
            throw std::runtime_error(where + ": a motion's length is above 0");
        const float stretch = length / own;
        json curves = json::array();
        for (const json& curve : motion.at("curves"))
        {
            const std::string path = curve.at("path").get<std::string>();
            if (curve.contains("rotate"))
            {
                // A turn about one axis: that component of the rotation and w.
                const std::string axis = curve.at("rotate").get<std::string>();
                if (axis != "x" && axis != "y" && axis != "z")
                    throw std::runtime_error(where + ": \"rotate\" is x, y or z");
                json component = json::array(), w = json::array();
                for (const json& key : curve.at("keys"))
                {
                    const float time = key.at(0).get<float>() * stretch;
                    const float half = key.at(1).get<float>() * 3.14159265f / 360.0f;
                    component.push_back({time, std::sin(half), 0, 0});
                    w.push_back({time, std::cos(half), 0, 0});
                }
                curves.push_back({{"path", path}, {"property", "m_LocalRotation." + axis}, {"keys", component}});
                curves.push_back({{"path", path}, {"property", "m_LocalRotation.w"}, {"keys", w}});
                continue;
            }
            json keys = json::array();
            for (const json& key : curve.at("keys"))
                keys.push_back({key.at(0).get<float>() * stretch, key.at(1).get<float>(), 0, 0});
            curves.push_back({{"path", path}, {"property", curve.at("property")}, {"keys", keys}});
        }
        return curves;
    }

    // Euler degrees [x, y, z] as the engine composes them (z, then x, then y) into a quaternion
    // [x, y, z, w].
    static json EulerRotation(const json& degrees)
    {
        const float toHalf = 3.14159265f / 360.0f;
        const float hx = degrees.at(0).get<float>() * toHalf, hy = degrees.at(1).get<float>() * toHalf,
                    hz = degrees.at(2).get<float>() * toHalf;
        const float cx = std::cos(hx), sx = std::sin(hx), cy = std::cos(hy), sy = std::sin(hy);
        const float cz = std::cos(hz), sz = std::sin(hz);
        return json::array({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                            cy * cx * cz + sy * sx * sz});
    }

    // "Rigs/<Name>.rig.json": {"bones": [{"name", "parent" (a bone's name; none for the root),
    // "position"}], "parts": [{"name", "materials", "boxes": [{"bone", "center", "size", "material"
    // (the slot of the part's materials that draws it, 0 by default: a figure's tones)}]}], "points": [{"name",
    // "parent" bone, "position", "rotation" (Euler degrees, a frame of its own)}], "collider": {"name", "layer", "center", "size"}, "colliders" (more
    // of those, each may be "isTrigger"), "scale" (of the root), "layer"}, every
    // position in the bind pose, the figure standing at the origin. It becomes the prefab
    // "Rigs/<Name>": the root, under it the bones as a tree and the points on their bones, each part
    // a skinned child bound to every bone in order (its mesh "Rigs/<Name>/<part>.mesh", of boxes each
    // wholly on its bone), and the collider child. Bones carry no rotation, so each bind pose is the
    // inverse of its bone's translation.
    void DeclareRigs(const std::string& folder, std::vector<std::pair<std::string, const json*>>& prefabs)
    {
        if (!fs::is_directory(folder))
            return;
        for (const fs::directory_entry& entry : SortedFiles(folder))
        {
            const std::string source = entry.path().string();
            const std::string suffix = ".rig.json";
            std::string name = entry.path().filename().string();
            if (!name.ends_with(suffix))
                continue;
            name.resize(name.size() - suffix.size());
            // A refusal names the rig's file (ReadJson's own refusals already do).
            const json description = ReadJson(source);
            json prefab;
            try
            {
                prefab = RigPrefab(name, description);
            }
            catch (const json::exception& e)
            {
                throw std::runtime_error(source + ": " + e.what());
            }
            catch (const std::runtime_error& e)
            {
                throw std::runtime_error(source + ": " + e.what());
            }
            DeclarePrefab(source, "Rigs/" + name, prefab, prefabs);
        }
    }

    // A scene object {"rig": name, ...}: the rig's model (Rigs/<name>.rig.json of the content folder)
    // with the object's name, tag and layer, its components before the rig's own, its children after.
    // References inside the model are scene paths: the skinned parts' bones get the object's path.
    void ExpandRigs(json& objects, const std::string& content, const std::string& prefix = "")
    {
        for (json& object : objects)
        {
            const std::string path = prefix + object.value("name", "") + "/";
            if (object.contains("children"))
                ExpandRigs(object["children"], content, path);
            if (!object.contains("rig") || !object.at("rig").is_string())
                continue;
            const std::string rig = object.at("rig").get<std::string>();
            json model = RigPrefab(rig, ReadJson(AppendPathName(content, "Rigs/" + rig + ".rig.json")));
            json components = object.value("components", json::array());
            for (const json& component : model.at("components"))
                components.push_back(component);
            model["components"] = components;
            for (const json& child : object.value("children", json::array()))
                model["children"].push_back(child);
            for (const char* key : {"name", "tag", "layer"})
                if (object.contains(key))
                    model[key] = object.at(key);
            for (json& child : model["children"])
                for (json& component : child["components"])
                {
                    if (component.contains("rootBone"))
                        component["rootBone"] = path + component["rootBone"].get<std::string>();
                    if (component.contains("bones"))
                        for (json& bone : component["bones"])
                            bone = path + bone.get<std::string>();
                }
            object = model;
        }
    }

    json RigPrefab(const std::string& name, const json& rig)
    {
        struct Bone
        {
            std::string name;
            int parent;
            json position;
            std::string path; // from the root's children
        };
        std::vector<Bone> bones;
        std::map<std::string, int> boneIndex;
        const auto at = [](const json& point) {
            return std::array<float, 3>{point.at(0).get<float>(), point.at(1).get<float>(), point.at(2).get<float>()};
        };
        for (const json& bone : rig.at("bones"))
        {
            const std::string boneName = bone.at("name").get<std::string>();
            const std::string parentName = bone.value("parent", "");
            int parent = -1;
            if (!parentName.empty())
            {
                const auto found = boneIndex.find(parentName);
                if (found == boneIndex.end())
                    throw std::runtime_error("bone " + boneName + ": its parent " + parentName + " comes first");
                parent = found->second;
            }
            else if (!bones.empty())
                throw std::runtime_error("bone " + boneName + ": only the first bone has no parent");
            if (!boneIndex.emplace(boneName, static_cast<int>(bones.size())).second)
                throw std::runtime_error("two bones are named " + boneName);
            const std::string path = parent < 0 ? boneName : bones[size_t(parent)].path + "/" + boneName;
            bones.push_back({boneName, parent, bone.at("position"), path});
        }
        if (bones.empty())
            throw std::runtime_error("a rig has bones");
        // The objects of the bone tree by index; points hang under their bones afterwards.
        std::vector<json> objects(bones.size());
        const auto local = [&](const json& position, int parent) {
            const std::array<float, 3> p = at(position);
            if (parent < 0)
                return json::array({p[0], p[1], p[2]});
            const std::array<float, 3> q = at(bones[size_t(parent)].position);
            return json::array({p[0] - q[0], p[1] - q[1], p[2] - q[2]});
        };
        for (size_t b = 0; b < bones.size(); ++b)
            objects[b] =
                json{{"name", bones[b].name},
                     {"components", json::array({json{{"class", "Transform"},
                                                      {"localPosition", local(bones[b].position, bones[b].parent)}}})},
                     {"children", json::array()}};
        for (const json& point : rig.value("points", json::array()))
        {
            const std::string parentName = point.at("parent").get<std::string>();
            const auto found = boneIndex.find(parentName);
            if (found == boneIndex.end())
                throw std::runtime_error("point " + point.at("name").get<std::string>() + ": no bone " + parentName);
            json transform{{"class", "Transform"}, {"localPosition", local(point.at("position"), found->second)}};
            if (point.contains("rotation"))
                transform["localRotation"] = EulerRotation(point.at("rotation"));
            objects[size_t(found->second)]["children"].push_back(
                json{{"name", point.at("name")}, {"components", json::array({transform})}});
        }
        // Children before parents are placed: walk the bones from the last.
        for (size_t b = bones.size(); b-- > 1;)
        {
            json& parent = objects[size_t(bones[b].parent)]["children"];
            parent.insert(parent.begin(), objects[b]);
        }
        json components = json::array();
        if (const auto clips = m_ClipsOfRig.find(name); clips != m_ClipsOfRig.end())
            components.push_back(json{{"class", "Animation"},
                                      {"animation", clips->second.front()},
                                      {"animations", clips->second},
                                      {"playAutomatically", false}});
        // A rig drawn at figure size and shown larger: the root's scale carries the clips' moves.
        if (rig.contains("scale"))
        {
            const float s = rig.at("scale").get<float>();
            components.insert(components.begin(), json{{"class", "Transform"}, {"localScale", json::array({s, s, s})}});
        }
        json root{{"name", name},
                  {"layer", rig.value("layer", 0)},
                  {"components", components},
                  {"children", json::array({objects[0]})}};

        json meshBones = json::array();
        json boneRefs = json::array();
        for (size_t b = 0; b < bones.size(); ++b)
        {
            meshBones.push_back(
                json{{"name", bones[b].name}, {"parent", bones[b].parent}, {"position", bones[b].position}});
            boneRefs.push_back(bones[b].path + ":Transform");
        }
        for (const json& part : rig.value("parts", json::array()))
        {
            const std::string partName = part.at("name").get<std::string>();
            json boxes = json::array();
            const size_t materials = part.contains("materials") ? part.at("materials").size() : 1;
            for (const json& box : part.at("boxes"))
            {
                const auto found = boneIndex.find(box.at("bone").get<std::string>());
                if (found == boneIndex.end())
                    throw std::runtime_error("part " + partName + ": no bone " + box.at("bone").dump());
                const int slot = box.value("material", 0);
                if (slot < 0 || size_t(slot) >= materials)
                    throw std::runtime_error("part " + partName + ": a box's material " + std::to_string(slot) + " is not one of its " +
                                             std::to_string(materials) + " materials");
                json described{{"bone", found->second}, {"center", box.at("center")}, {"size", box.at("size")}};
                if (slot != 0)
                    described["subMesh"] = slot;
                boxes.push_back(described);
            }
            // A rig's prefab and its bundled models share the part meshes.
            const std::string meshPath = "Rigs/" + name + "/" + partName + ".mesh";
            if (!m_Description["paths"].contains(meshPath))
            {
                const int32_t id = NextID(kSharedAssets);
                json& mesh = Add(kSharedAssets, id, "Mesh");
                mesh["name"] = name + " " + partName;
                mesh["generated"] = "BoxSkin";
                mesh["bones"] = meshBones;
                mesh["boxes"] = boxes;
                m_Description["paths"][meshPath] = Ref(kSharedAssets, id);
            }
            json renderer{{"class", "SkinnedMeshRenderer"},
                          {"mesh", meshPath},
                          {"bones", boneRefs},
                          {"rootBone", bones[0].path + ":Transform"}};
            if (part.contains("materials"))
                renderer["materials"] = part.at("materials");
            root["children"].push_back(
                json{{"name", partName}, {"layer", rig.value("layer", 0)}, {"components", json::array({renderer})}});
        }
        const auto addCollider = [&](const json& collider) {
            json box{{"class", "BoxCollider"}, {"center", collider.at("center")}, {"size", collider.at("size")}};
            if (collider.value("isTrigger", false))
                box["isTrigger"] = true;
            root["children"].push_back(json{{"name", collider.value("name", "Collider")},
                                            {"layer", collider.value("layer", rig.value("layer", 0))},
                                            {"components", json::array({box})}});
        };
        if (rig.contains("collider"))
            addCollider(rig.at("collider"));
        // Further named boxes, such as a fighter's reach, as children of the root.
        for (const json& collider : rig.value("colliders", json::array()))
            addCollider(collider);
        return root;
    }

    // {"name", "texture": {"size": [w, h], "color": [r, g, b, a]}}: a bundle whose main asset is a
    // texture of one colour (a skin), under its name.
    void AddTextureBundle(const std::string& key, const json& description)
    {
        const std::string file = "CAB-" + key;
        const int32_t id = NextID(file);
        json& texture = Add(file, id, "Texture2D");
        texture["name"] = description.at("name");
        texture["fill"] = description.at("texture");
        json& bundle = Add(file, 1, "AssetBundle");
        bundle["name"] = key;
        bundle["preload"] = json::array({Ref(file, id)});
        bundle["mainAsset"] = Ref(file, id);
        bundle["container"] = json::array({description.at("name")});
        m_BundleKeys.push_back(key);
    }

    static std::vector<fs::directory_entry> SortedFiles(const std::string& folder)
    {
        std::vector<fs::directory_entry> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry);
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
        return files;
    }

    // Gives every object and component of the tree its path id and path name, so that
    // references may name objects described after them.
    void Declare(const std::string& file, const std::string& source, const std::string& base,
                 const std::string& scope, const json& objects)
    {
        for (const json& object : objects)
        {
            if (!object.is_object() || !object.contains("name") || !object.at("name").is_string())
                throw std::runtime_error(source + ": every object has a \"name\"");
            const std::string path = base + object.at("name").get<std::string>();
            if (m_Description["paths"].contains(path))
                throw std::runtime_error(source + ": two objects are named " + path.substr(scope.size()));
            const int32_t id = NextID(file);
            m_Description["paths"][path] = Ref(file, id);
            m_Description["paths"][path + ":Transform"] = Ref(file, NextID(file));
            for (const json& component : Items(object, "components"))
            {
                const std::string kind = ComponentName(component, source, path);
                if (kind == "Transform")
                    continue;
                const std::string key = path + ":" + kind;
                // A second component of one kind is reached through its object only.
                const int32_t componentID = NextID(file);
                if (!m_Description["paths"].contains(key))
                    m_Description["paths"][key] = Ref(file, componentID);
                m_ComponentIDs[&component] = componentID;
            }
            Declare(file, source, path + "/", scope, Items(object, "children"));
        }
    }

    static std::string ComponentName(const json& component, const std::string& source, const std::string& path)
    {
        if (component.is_object() && component.contains("class") && component.at("class").is_string())
            return component.at("class").get<std::string>();
        if (component.is_object() && component.contains("script") && component.at("script").is_string())
            return component.at("script").get<std::string>();
        throw std::runtime_error(source + ": object " + path + ": a component names its \"class\" or \"script\"");
    }

    // The objects of a declared tree in the builder's form.
    // Errors show an object's path from the tree's root (shownFrom: where it starts in path).
    void Emit(const std::string& file, const std::string& source, const std::string& base, const std::string& scope,
              const json& objects, const json* parentTransform, size_t shownFrom = std::string::npos)
    {
        if (shownFrom == std::string::npos)
            shownFrom = base.size();
        for (const json& object : objects)
        {
            const std::string path = base + object.at("name").get<std::string>();
            const std::string shown = path.substr(shownFrom);
            const json self = m_Description["paths"][path];
            const json transformRef = m_Description["paths"][path + ":Transform"];
            // An included prefab's references start below its own root.
            const std::string ownScope = object.contains(kOwnScope) ? path + "/" : scope;
            // Indices, not references: adding objects moves them.
            const size_t goIndex = FileObjects(file).size();
            json& go = Add(file, self.at("pathID").get<int32_t>(), "GameObject");
            const std::string where = source + ": object " + shown;
            go["origin"] = where;
            go["name"] = object.at("name");
            for (const char* key : {"tag", "layer", "active"})
                if (object.contains(key))
                    go[key] = object.at(key);
            // "navigationLayer" is the navmesh baker's alone (Tools/NavMeshBaker/SceneBake.h).
            for (const auto& [key, value] : object.items())
                if (key != "name" && key != "tag" && key != "layer" && key != "active" && key != "components" &&
                    key != "children" && key != "navigationLayer" && key != kOwnScope)
                    throw std::runtime_error(where + ": unknown key \"" + key + "\"");
            json components = json::array({transformRef});
            const size_t transformIndex = FileObjects(file).size();
            json& transform = Add(file, transformRef.at("pathID").get<int32_t>(), "Transform");
            transform["gameObject"] = self;
            transform["scope"] = ownScope;
            transform["origin"] = where + ", component Transform";
            if (parentTransform != nullptr)
                transform["parent"] = *parentTransform;
            for (const json& component : Items(object, "components"))
            {
                const std::string kind = ComponentName(component, source, path);
                json fields = component;
                fields.erase("class");
                fields.erase("script");
                if (kind == "Transform")
                {
                    if (!fields.empty())
                        FileObjects(file)[transformIndex]["fields"] = fields;
                    continue;
                }
                const int32_t id = m_ComponentIDs.at(&component);
                components.push_back(Ref(file, id));
                const bool script = component.contains("script");
                // Before the component's entry: a script's first use adds its MonoScript to the
                // main data, which may be this file, and would move the entry under the reference.
                const json scriptRef = script ? ScriptFor(kind, where) : json();
                json& described = Add(file, id, script ? "MonoBehaviour" : kind);
                described["gameObject"] = self;
                described["scope"] = ownScope;
                described["origin"] = where + ", component " + kind;
                if (fields.contains("enabled"))
                {
                    described["enabled"] = fields.at("enabled");
                    fields.erase("enabled");
                }
                if (script)
                {
                    described["script"] = scriptRef;
                    described["scriptFields"] = fields;
                }
                else if (!fields.empty())
                    described["fields"] = fields;
            }
            FileObjects(file)[goIndex]["components"] = components;
            Emit(file, source, path + "/", ownScope, Items(object, "children"), &transformRef, shownFrom);
        }
    }

    // The MonoScript of a script class, made on first use.
    json ScriptFor(const std::string& className, const std::string& where)
    {
        const auto known = m_Scripts.find(className);
        if (known != m_Scripts.end())
            return known->second;
        const auto classes = m_ScriptClasses.find(className);
        if (classes == m_ScriptClasses.end())
            throw std::runtime_error(where + ": no script class " + className);
        if (classes->second.size() != 1)
            throw std::runtime_error(where + ": the script class name " + className + " is not unique");
        const json& entry = classes->second.front();
        // Apart from the scene's path ids.
        const int32_t id = NextID("scripts") + 50000;
        json& script = Add(kMainData, id, "MonoScript");
        script["name"] = className;
        script["className"] = className;
        script["namespace"] = entry.value("namespace", "");
        script["assembly"] = entry.at("assembly");
        return m_Scripts[className] = Ref(kMainData, id);
    }

    void AddScripts()
    {
        json scripts = json::array();
        for (const auto& [name, reference] : m_Scripts)
            scripts.push_back(reference);
        Manager("MonoManager")["scripts"] = scripts;
    }

    const GameContentOptions& m_Options;
    json m_Description = json::object();
    std::map<std::string, json> m_Files;
    std::map<std::string, int32_t> m_NextPathID;
    std::map<std::string, std::vector<json>> m_ScriptClasses;
    std::map<std::string, json> m_Scripts;
    std::map<const json*, int32_t> m_ComponentIDs;
    std::vector<std::pair<std::string, std::string>> m_PrefabBases;
    std::list<json> m_Trees; // the trees being compiled; a list, so that component addresses stay
    std::vector<std::string> m_BundleKeys;
    std::map<std::string, std::vector<std::string>> m_ClipsOfRig; // rig name to its clips' paths
};
} // namespace

namespace
{
// Each "CAB-<key>" file the builder wrote becomes Data/Bundles/<key>.tarne3d, a stored ("TarneRaw")
// web stream holding it, as the web stream writer's --raw makes it; the file itself goes.
void PackBundles(const std::vector<std::string>& keys, const std::string& dataFolder)
{
    if (keys.empty())
        return;
    const std::string bundles = AppendPathName(dataFolder, "Bundles");
    if (!IsDirectoryCreated(bundles) && !CreateDirectoryRecursive(bundles))
        throw std::runtime_error("cannot make " + bundles);
    for (const std::string& key : keys)
    {
        const std::string cab = AppendPathName(dataFolder, "CAB-" + key);
        std::string bytes;
        if (!ReadStringFromFile(bytes, cab))
            throw std::runtime_error("cannot read " + cab);
        WebStreamWriter::StreamLayout layout;
        layout.compressed = false;
        const WebStreamWriter::Bytes stream = WebStreamWriter::WriteWebStream(
            layout,
            WebStreamWriter::BuildPayload({{"CAB-" + key, WebStreamWriter::Bytes(bytes.begin(), bytes.end())}}));
        const std::string packed = AppendPathName(bundles, key + ".tarne3d");
        if (!WriteBytesToFile(stream.data(), stream.size(), packed))
            throw std::runtime_error("cannot write " + packed);
        fs::remove(cab);
    }
}

// Raw/<name>.movie.json ({"file": "opening.mp4", "seconds": 4}) becomes Data/Raw/<file>: an ISO
// media file of a file-type box and a movie box whose header gives the length, and no tracks. The
// player's movie stand-in has no decoder; a device's player opens it as an empty movie.
void WriteMoviePlaceholders(const std::string& contentFolder, const std::string& dataFolder)
{
    const fs::path sources = fs::path(contentFolder) / "Raw";
    if (!fs::is_directory(sources))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(".movie.json"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& source : files)
    {
        const json movie = ReadJson(source.string());
        const std::string name = movie.at("file").get<std::string>();
        const double seconds = movie.at("seconds").get<double>();
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.')
            throw std::runtime_error(source.string() + ": \"file\" must be a plain file name");
        if (!(seconds > 0.0 && seconds < 3600.0))
            throw std::runtime_error(source.string() + ": \"seconds\" must be between 0 and 3600");
        std::string bytes;
        auto u32 = [&bytes](uint32_t value) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        };
        auto tag = [&bytes](const char* four) { bytes.append(four, 4); };
        u32(24); // file type: isom, minor 0x200, compatible isom and mp41
        tag("ftyp");
        tag("isom");
        u32(0x200);
        tag("isom");
        tag("mp41");
        constexpr uint32_t kTimescale = 1000;
        u32(8 + 108);
        tag("moov");
        u32(108); // movie header, version 0
        tag("mvhd");
        u32(0);   // version and flags
        u32(0);   // creation time
        u32(0);   // modification time
        u32(kTimescale);
        u32(static_cast<uint32_t>(std::lround(seconds * kTimescale)));
        u32(0x00010000); // rate 1.0
        u32(0x01000000); // volume 1.0, reserved
        u32(0);
        u32(0);
        for (uint32_t entry : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) // identity matrix
            u32(entry);
        for (int i = 0; i < 6; ++i)
            u32(0); // pre-defined
        u32(1);     // next track id
        const std::string raw = AppendPathName(dataFolder, "Raw");
        if (!IsDirectoryCreated(raw) && !CreateDirectoryRecursive(raw))
            throw std::runtime_error("cannot make " + raw);
        const std::string target = AppendPathName(raw, name);
        if (!WriteBytesToFile(bytes.data(), bytes.size(), target))
            throw std::runtime_error("cannot write " + target);
    }
}
} // namespace

bool CompileGameContent(const GameContentOptions& options, std::string& error)
{
    try
    {
        ContentCompiler compiler(options);
        const json description = compiler.Describe();
        if (!BuildSampleProject(description.dump(), options.outputFolder, error, options.contentFolder))
            return false;
        PackBundles(compiler.BundleKeys(), AppendPathName(options.outputFolder, "Data"));
        if (options.movies)
            WriteMoviePlaceholders(options.contentFolder, AppendPathName(options.outputFolder, "Data"));
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}
} // namespace Tarne
