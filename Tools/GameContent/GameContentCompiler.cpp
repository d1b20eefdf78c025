#include "Tools/GameContent/GameContentCompiler.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <set>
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
        AddTextAssets();
        // Prefabs first: scenes may name them.
        AddPrefabs();
        for (size_t i = 0; i < levels.size(); ++i)
        {
            // Level k > 0 is read from "level<k - 1>", beside its "sharedassets<k>.assets".
            const std::string file = i == 0 ? kMainData : "level" + std::to_string(i - 1);
            const std::string source = AppendPathName(sceneFolders[i], levels[i] + ".scene.json");
            const json scene = ReadJson(source);
            if (!scene.is_object() || !scene.contains("objects") || !scene.at("objects").is_array())
                throw std::runtime_error(source + ": a scene is {\"objects\": [...]}");
            const std::string scope = "Scenes/" + levels[i] + "/";
            json& objects = m_Trees.emplace_back(scene.at("objects"));
            if (i == 0)
                for (const std::string& boot : m_Options.bootObjects)
                    objects.push_back(json{{"name", boot}, {"components", json::array({json{{"script", boot}}})}});
            Declare(file, source, scope, scope, objects);
            Emit(file, source, scope, scope, objects, nullptr);
            if (i != 0)
                FileObjects("sharedassets" + std::to_string(i) + ".assets");
        }
        AddScripts();

        json files = json::array();
        for (auto& [name, objects] : m_Files)
            files.push_back(json{{"name", name}, {"objects", objects}});
        m_Description["files"] = files;
        return m_Description;
    }

private:
    json& FileObjects(const std::string& file) { return m_Files.try_emplace(file, json::array()).first->second; }
    int32_t NextID(const std::string& file) { return ++m_NextPathID.try_emplace(file, 100).first->second; }

    json& Add(const std::string& file, int32_t pathID, const std::string& className)
    {
        json& objects = FileObjects(file);
        objects.push_back(json{{"pathID", pathID}, {"class", className}});
        return objects.back();
    }

    void AddManagers(const std::vector<std::string>& levels)
    {
        Add(kMainData, 1, "PlayerSettings")["targetGlesGraphics"] = m_Options.targetGlesGraphics;
        Add(kMainData, 2, "InputManager");
        json& tags = Add(kMainData, 3, "TagManager");
        // "tags.json": {"tags": [user tags in number order], "layers": {"8": "name"}}.
        const std::string tagFile = AppendPathName(m_Options.contentFolder, "tags.json");
        if (IsFileCreated(tagFile))
        {
            const json stored = ReadJson(tagFile);
            for (const auto& [key, value] : stored.items())
                tags[key] = value;
        }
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
        FileObjects(kSharedAssets);
        FileObjects(kResources);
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
        for (const auto& [folder, entry] : materials)
            AddMaterial(folder, entry);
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

    json AssetRef(const std::string& where, const json& path) const
    {
        const json& paths = m_Description.at("paths");
        if (!path.is_string() || !paths.contains(path.get<std::string>()))
            throw std::runtime_error(where + ": no asset " + path.dump());
        return paths.at(path.get<std::string>());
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
            DeclarePrefabs(AppendPathName(content, "Prefabs"), prefabs);
        for (size_t i = 0; i < prefabs.size(); ++i)
            Emit(kResources, prefabs[i].first, m_PrefabBases[i].first, m_PrefabBases[i].second, *prefabs[i].second,
                 nullptr);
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
            const json root = ReadJson(entry.path().string());
            if (!root.is_object())
                throw std::runtime_error(entry.path().string() + ": a prefab is one object");
            const size_t slash = relative.rfind('/');
            // The root's path is the container path: its name is the file's.
            const std::string base = "Prefabs/" + (slash == std::string::npos ? "" : relative.substr(0, slash + 1));
            json named = root;
            named["name"] = root.value("name", relative.substr(slash == std::string::npos ? 0 : slash + 1));
            if (named["name"] != relative.substr(slash == std::string::npos ? 0 : slash + 1))
                throw std::runtime_error(entry.path().string() + ": the root's name must be the file's");
            const json& tree = m_Trees.emplace_back(json::array({named}));
            const std::string scope = "Prefabs/" + relative + "/";
            Declare(kResources, entry.path().string(), base, scope, tree);
            prefabs.emplace_back(entry.path().string(), &tree);
            AddToContainer(relative, m_Description["paths"]["Prefabs/" + relative]);
            m_PrefabBases.emplace_back(base, scope);
        }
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
            // Indices, not references: adding objects moves them.
            const size_t goIndex = FileObjects(file).size();
            json& go = Add(file, self.at("pathID").get<int32_t>(), "GameObject");
            const std::string where = source + ": object " + shown;
            go["origin"] = where;
            go["name"] = object.at("name");
            for (const char* key : {"tag", "layer", "active"})
                if (object.contains(key))
                    go[key] = object.at(key);
            for (const auto& [key, value] : object.items())
                if (key != "name" && key != "tag" && key != "layer" && key != "active" && key != "components" &&
                    key != "children")
                    throw std::runtime_error(where + ": unknown key \"" + key + "\"");
            json components = json::array({transformRef});
            const size_t transformIndex = FileObjects(file).size();
            json& transform = Add(file, transformRef.at("pathID").get<int32_t>(), "Transform");
            transform["gameObject"] = self;
            transform["scope"] = scope;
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
                described["scope"] = scope;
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
            Emit(file, source, path + "/", scope, Items(object, "children"), &transformRef, shownFrom);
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
};
} // namespace

bool CompileGameContent(const GameContentOptions& options, std::string& error)
{
    try
    {
        ContentCompiler compiler(options);
        const json description = compiler.Describe();
        return BuildSampleProject(description.dump(), options.outputFolder, error, options.contentFolder);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}
} // namespace Tarne
