#pragma once
// Builds the sample project's data folder from its text description (JSON): every file of the
// description becomes a serialized file under <output>/Data, each object made by its class,
// given the described values and written by its own write routine. References name objects by
// {"file", "pathID"}; the reading side resolves references to other files through the external
// table. Not part of the player.
//
// Description: {"files": [{"name": "mainData", "objects": [{"pathID": 3, "class": "TagManager",
// ...values}]}]}. Values by class: every object "name"; "GameObject" "layer", "tag" (a tag name),
// "active", "components" (references); components "gameObject" (a reference); behaviours
// "enabled"; "TagManager" "tags" (user tags in number order) and "layers" ({"8": "name"});
// "ResourceManager" "container" ([{"path": lower-case path, "object": reference}]);
// "MonoScript" "className", "namespace", "assembly" (as the script runtime manager names it) and
// "executionOrder"; "MonoManager" "assemblies" (file names by index) and "scripts" (references);
// "MonoBehaviour" "script" (a reference) and "scriptFields" (values by name,
// Tools/SampleProjectBuilder/ScriptFieldValues.h); any object "fields" (stored fields by name,
// Tools/SampleProjectBuilder/DescribedFields.h), the "InputManager"'s "m_Axes" among them, their key
// names and types checked (an unknown key name or type is refused); "Mesh" a generated "shape" or explicit arrays,
// "meshCompression" and "isReadable" (SampleProjectBuilder.cpp, ApplyMeshValues); "Texture2D" "image"
// (a file of the data folder, decoded with mips) or "imageFile" (one of the source folder);
// "AudioClip" "wavFile" (a WAV file, kept as it is); "TextAsset" "textFile" (its bytes as they
// are); source files are relative to the source folder unless absolute. The top-level "images"
// (Tools/SampleProjectBuilder/SampleImages.h) are written into the data folder first. "Shader" "source" (a shader file, relative to the description's
// folder), "dependencies" (references), "baked"; "ScriptMapper" "shaders" ([{"name", "shader":
// reference}]). A file's "readAs" is the name other files' references give it, when that is not its
// written name. A file's "objectsFrom" names descriptions of objects several projects share
// ({"images": [...], "objects": [...]}, relative to the source folder unless absolute; the files
// their objects name relative to their own folder): their objects join the file's and their images
// the description's. GuiResources.json is one: the built-in resources the immediate-mode GUI draws
// with (its shaders, the built-in font and the default skin with its textures).

#include <string>

namespace Tarne
{
// The engine's classes must be registered and initialised. False with error set when the
// description is malformed or a file cannot be written.
// Files the description names are read from sourceFolder (the description's folder for a file).
bool BuildSampleProject(const std::string& descriptionText, const std::string& outputFolder, std::string& error,
                        const std::string& sourceFolder = std::string());
// An empty sourceFolder is the description's folder (a description written elsewhere, such as a
// variant made by the build, names the folder of the files it was made from).
// scriptFieldsPath: the script classes' stored fields (Tools/GameContent/ScriptFields.cs), which
// script fields by name need.
bool BuildSampleProjectFromFile(const std::string& descriptionPath, const std::string& outputFolder,
                                std::string& error, const std::string& sourceFolder = std::string(),
                                const std::string& scriptFieldsPath = std::string());
} // namespace Tarne
