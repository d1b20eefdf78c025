#pragma once
// The values shader passes and GPU programs read by property name: floats, four-float vectors
// (colours included), float arrays (a 4 x 4 matrix is a 16-float array) and textures with their
// companion vectors. Every material and shader owns a sheet; one process-wide global sheet
// (CreateBuiltinPropertySheets) holds the global shader properties and is the fallback of every
// look-up. Main thread only; the reference count alone may change on any thread.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Tarne
{
class Texture;

namespace Quenbrill
{
// Where a look-up found its answer.
enum PropertySource
{
    kPropertyFromSheet = 0,
    kPropertyFromGlobalSheet = 1,
    kPropertyFromBuiltins = 2, // the device's built-in parameter values
    kPropertyNameInvalid = 3,  // the name was -1
    kPropertyDefault = 4,      // nothing found: the documented default
};

// The material that owns a sheet: told when a texture's settings change what the sheet holds.
class PropertySheetOwner
{
public:
    virtual void PropertySheetChanged() = 0;

protected:
    ~PropertySheetOwner() = default;
};

// One texture property. The environment is the sheet's; the two companion vectors are entries of the
// sheet's vectors (null when the companion is a built-in name, whose value the device keeps).
struct TextureSlot
{
    std::unique_ptr<TexEnv> texEnv;
    Vector4f* scaleOffset = nullptr; // name_ST: scale x, y, offset x, y
    Vector4f* texelSize = nullptr;   // name_TexelSize: 1 / width, 1 / height, width, height
};

class PropertySheet : public ThreadSharedObject
{
public:
    PropertySheet() = default;
    // Values by copy; each texture property gets its own environment, showing the same texture, with
    // its companions pointing into the new sheet. The copy has no owner.
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet& other);
    ~PropertySheet() override;

    void SetFloat(FastPropertyName name, float value);
    // True when the name was new.
    bool SetVector(FastPropertyName name, const Vector4f& value);
    bool SetVector(FastPropertyName name, float x, float y, float z, float w)
    {
        return SetVector(name, Vector4f(x, y, z, w));
    }
    // Copies `count` floats. A run that is too short for the new values moves to the end of the array
    // storage; the floats it held stay unused until the sheet dies. A negative count, or values
    // missing for a positive one, changes nothing.
    void SetArray(FastPropertyName name, int count, const float* values);
    void AddColorName(FastPropertyName name) { m_ColorNames.insert(name); }

    // Binds a texture (null for none: the property's default texture stands in) and refreshes the
    // companions: name_TexelSize from the texture's size, name_ST from its UV scale and the
    // placement. A texture of another dimension than the declared one is logged and still bound.
    const TextureSlot& SetTexture(FastPropertyName name, Texture* texture);
    // Binds a device texture that has no texture object (render targets, tests); the companions are
    // made if missing and otherwise left as they are.
    TexEnv& SetTexture(FastPropertyName name, TextureID texture, TextureDimension dimension);
    // Stores a declared texture property's environment (a shader's defaults), replacing any the name
    // had, with its companions attached.
    TextureSlot& SetTexEnv(FastPropertyName name, std::unique_ptr<TexEnv> env);
    // The placement of a saved material property and its texture in one call.
    void SetTextureWithPlacement(FastPropertyName name, Texture* texture, Vector2f scale, Vector2f offset,
        Vector2f pivot, float rotationDegrees);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureRotation(FastPropertyName name, float degrees);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y; the _ST component follows.
    void SetTexturePlacementComponent(FastPropertyName name, int index, float value);

    // This sheet's entries alone, null when absent. A GetArray pointer lives until the next SetArray.
    const float* GetFloat(FastPropertyName name) const;
    const Vector4f* GetVector(FastPropertyName name) const;
    const float* GetArray(FastPropertyName name, int& count) const;
    const TexEnv* GetTexEnv(FastPropertyName name) const;
    TexEnv* GetTexEnv(FastPropertyName name);
    const TextureSlot* GetTextureSlot(FastPropertyName name) const;
    bool IsColor(FastPropertyName name) const { return m_ColorNames.contains(name); }
    bool HasProperty(FastPropertyName name) const;

    // Every entry by kind, in name order, for walks over what a shader declares.
    const std::map<FastPropertyName, float>& GetFloats() const { return m_Floats; }
    const std::map<FastPropertyName, Vector4f>& GetVectors() const { return m_Vectors; }
    const std::map<FastPropertyName, TextureSlot>& GetTextureSlots() const { return m_Textures; }

    // An estimate in bytes of what the sheet holds.
    size_t GetMemorySize() const;
    // Floats of all array runs, the abandoned ones included.
    size_t GetArrayDataSize() const { return m_ArrayData.size(); }

    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }
    PropertySheetOwner* GetOwner() const { return m_Owner; }
    // Tells the owner, if any, that a texture's settings changed what this sheet holds.
    void MarkOwnerChanged() const;

private:
    struct ArrayRun
    {
        int32_t start;
        int32_t count;
    };

    void CopyValuesFrom(const PropertySheet& other);
    TextureSlot& GetOrCreateTextureSlot(FastPropertyName name);
    void AttachCompanions(FastPropertyName name, TextureSlot& slot);
    void RefreshScaleOffset(const TextureSlot& slot) const;

    std::map<FastPropertyName, float> m_Floats;
    // Entries are never removed: texture slots and environments point at them.
    std::map<FastPropertyName, Vector4f> m_Vectors;
    std::map<FastPropertyName, ArrayRun> m_Arrays;
    std::vector<float> m_ArrayData;
    std::map<FastPropertyName, TextureSlot> m_Textures;
    std::set<FastPropertyName> m_ColorNames;
    PropertySheetOwner* m_Owner = nullptr;
};

// The global sheet; null before CreateBuiltinPropertySheets and after CleanupShaderSystem.
PropertySheet* GetGlobalPropertySheet();
// The environments of the built-in texture names ("white", "black", ... in the device's texture name
// order), which the built-in textures bind; null outside the shader system's life or for an index
// outside the table.
TexEnv* GetBuiltinTexEnv(int index);
// The device texture a property without any texture binds, by its declared dimension; 0 until the
// built-in textures set it.
TextureID GetDefaultTextureName(TextureDimension dimension);
void SetDefaultTextureName(TextureDimension dimension, TextureID texture);

// The environment a default texture name stands for: a built-in texture's (source 2) or the global
// sheet's property of that name (source 1). Null when there is none.
const TexEnv* FindStandInTexEnv(FastPropertyName defaultName, PropertySource* source = nullptr);

// Look-ups with the fallbacks: the name -1 gives the default (source 3); a built-in name gives the
// device's built-in value (source 2; the default when there is no device or the index is outside the
// table); then the sheet (may be null), then the global sheet, then the default (source 4). The float
// default is 0, the vector default (0, 0, 0, 0); a built-in float is its vector's x.
float GetFloat(const PropertySheet* sheet, FastPropertyName name, PropertySource* source = nullptr);
Vector4f GetVector(const PropertySheet* sheet, FastPropertyName name, PropertySource* source = nullptr);

struct ArrayLookup
{
    const float* values;
    int count; // usable floats at values
    PropertySource source;
};
// A run is taken when it holds at least `wanted` floats, or when more than 16 are wanted (then the
// count says how many it holds). The default is the identity 4 x 4 matrix.
ArrayLookup GetArray(const PropertySheet* sheet, FastPropertyName name, int wanted);

// The environment of a texture property that has a texture matching `dimension` (kTexDimAny: any):
// a built-in texture's, the sheet's, the sheet's default texture's, the global sheet's; otherwise a
// process-wide default environment without a texture for that dimension (source 4). Never null.
const TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension dimension,
    PropertySource* source = nullptr);

// The dimension and generation mode of the name's environment (the sheet's, else the global sheet's,
// or a built-in texture's); -1 and -1 when there is none.
struct TextureInfo
{
    int dimension = -1;
    int texGen = -1;
};
TextureInfo GetTextureInfo(const PropertySheet* sheet, FastPropertyName name);
} // namespace Quenbrill
} // namespace Tarne
