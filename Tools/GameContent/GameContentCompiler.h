#pragma once
// Compiles the game's content sources into a data folder through the sample builder's writer
// (Tools/SampleProjectBuilder): the global managers; a level per line of levels.txt (then of the
// further lists), from <list's folder>/Scenes/<Level>.scene.json, named in the build settings; prefabs from
// Prefabs/<container path>.prefab.json into resources.assets under their container path; a
// TextAsset per file of the text-asset folders at its relative path (its bytes as they are: the
// record tables are binary); a Texture2D per PNG and an AudioClip per WAV of the content folder;
// a MonoScript per script class used; a Shader per .shader file, in the shader table under the
// name it declares; a Material per <name>.material.json ({"shader": path, "textures": {"_MainTex":
// {"texture": path}}}, reached as "<name>.material"); a Mesh per <name>.mesh.json ({"shape": ...}, the
// builder's generated shapes, reached as "<name>.mesh"); a Texture2D per <name>.image.json (the
// builder's generated image values, {"pattern": "tiles", ...}, painted at build time, reached as
// "<name>.png"). Generated folders (the widget kit's atlases and fonts) add their assets and prefabs
// as if they were the content folder's. A material may name a shader of the built-in resources
// file as "Builtin/<file name>" ("Builtin/Diffuse.shader", the engine's lit shader).
//
// Scenes and prefabs are object trees: {"objects": [object, ...]} for a scene, one object for a
// prefab. An object: {"name", "tag", "layer", "active", "components": [component, ...],
// "children": [object, ...]} and the navmesh baker's "navigationLayer"; a component:
// {"class": "Camera", field: value, ...} or {"script": "BootSequence", field: value, ...}. Every object has a Transform; a "Transform"
// component sets its fields. Engine fields are set by name through the class's own transfer
// (Tools/SampleProjectBuilder/DescribedFields.h); script fields by name in the order
// ScriptFields.cs lists them. A reference is a path: an object of the same tree ("Panel/Button"),
// a component of one ("Panel/Button:Camera", by class or script name), a prefab
// ("Prefabs/enemies/slime", its objects below it) or an asset file ("Textures/logo.png"). A
// prefab's child {"prefab": "Ui/MessageBox"} (and an optional "name") is that prefab's tree, its
// references relative to its own root.
//
// Bundles/<key>.bundle.json (one object, the model) becomes Data/Bundles/<key>.tarne3d: an asset
// bundle whose main asset is the model, in a stored web stream.
//
// Raw/<name>.movie.json ({"file", "seconds"}) becomes Data/Raw/<file>, a movie placeholder without
// tracks for the movie player.
//
// A scene with a "navigation" block has its level's navmesh baked from it, its markers checked
// (Tools/NavMeshBaker/SceneBake.h); its "renderSettings" ({"ambientLight": [r, g, b, a], ...}) are
// the level's RenderSettings. Project settings: tags.json the tags, layers.json
// ({"layers": {"8": "name"}}) the physics layers' names, NavMeshLayers.json the navigation layers',
// Settings/controls.txt the input axes (Tools/GameContent/ControlBindings.h).
//
// The built-in resources file ("tarne default resources") holds the objects of the builtin-resource
// descriptions (the sample builder's "objectsFrom"); its script classes must be in the script fields.
// The shaders of a description marked {"shaderTable": true} join the shader table by their names.

#include <string>
#include <vector>

namespace Tarne
{
struct GameContentOptions
{
    std::string contentFolder;                // Game/Content
    std::string scriptFieldsPath;             // the JSON that ScriptFields.cs writes
    std::vector<std::string> assemblies;      // MonoManager's list: "TarneEngine.dll" and the game's
    std::vector<std::string> moreLevelLists;  // level lists whose levels follow the content's
    std::vector<std::string> bootObjects;     // script classes given an object of their name in level 0
    std::vector<std::string> textAssetsFolders; // each file a TextAsset at its path in its folder
    std::vector<std::string> generatedFolders; // more assets and Prefabs/, written by the content tools
    std::string outputFolder;                 // <output>/Data is written
    int targetGlesGraphics = 1;               // the player settings' device: 1 OpenGL ES 2.0, 0 OpenGL ES 1.1
    bool movies = true;                       // whether the movie placeholders of Raw/ are written
    // Descriptions of shared objects (Tools/SampleProjectBuilder/GuiResources.json) that make up the
    // built-in resources file; none, no such file.
    std::vector<std::string> builtinResources;
};

// The engine's classes must be registered. False with error set ("file: object A/B, component C:
// field 'x': no such field") when a source is malformed or a file cannot be written.
bool CompileGameContent(const GameContentOptions& options, std::string& error);
} // namespace Tarne
