#pragma once
// The values shader passes and GPU programs read by property name: floats, four-float vectors
// (colours included), float arrays (a 4 x 4 matrix is a 16-float array) and textures. Every material
// and shader owns a sheet; one process-wide global sheet (CreateBuiltinPropertySheets) holds the
// global shader properties and is the fallback of every look-up. Main thread only.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Tarne
{
namespace ZaredeDar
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

class PropertySheet
{
public:
    PropertySheet() = default;
    PropertySheet(const PropertySheet&) = default;
    PropertySheet& operator=(const PropertySheet&) = default;

    void SetFloat(FastPropertyName name, float value);
    // True when the name was new.
    bool SetVector(FastPropertyName name, const Vector4f& value);
    bool SetVector(FastPropertyName name, float x, float y, float z, float w)
    {
        return SetVector(name, Vector4f(x, y, z, w));
    }
    // Copies `count` floats. A run that is too short for the new values moves to the end of the array
    // storage; the floats it held stay unused until the sheet dies.
    void SetArray(FastPropertyName name, int count, const float* values);
    // Binds a texture (0 for none) to a texture property, creating the property on first use together
    // with its companion vectors name_ST = (1, 1, 0, 0) and name_TexelSize = (1, 1, 1, 1).
    TexEnv& SetTexture(FastPropertyName name, TextureID texture, TextureDimension dimension);

    // This sheet's entries alone, null when absent. A GetArray pointer lives until the next SetArray.
    const float* GetFloat(FastPropertyName name) const;
    const Vector4f* GetVector(FastPropertyName name) const;
    const float* GetArray(FastPropertyName name, int& count) const;
    const TexEnv* GetTexEnv(FastPropertyName name) const;
    TexEnv* GetTexEnv(FastPropertyName name);
    bool HasProperty(FastPropertyName name) const;

    // Floats of all array runs, the abandoned ones included.
    size_t GetArrayDataSize() const { return m_ArrayData.size(); }

private:
    struct ArrayRun
    {
        int32_t start;
        int32_t count;
    };

    std::map<FastPropertyName, float> m_Floats;
    std::map<FastPropertyName, Vector4f> m_Vectors;
    std::map<FastPropertyName, ArrayRun> m_Arrays;
    std::vector<float> m_ArrayData;
    // Map nodes keep their address: a TexEnv handed out stays valid while the sheet lives.
    std::map<FastPropertyName, TexEnv> m_Textures;
};

// The global sheet; null before CreateBuiltinPropertySheets and after CleanupShaderSystem.
PropertySheet* GetGlobalPropertySheet();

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

// The environment of a texture property that has a texture matching `dimension`, from the sheet,
// then the global sheet; otherwise a process-wide default environment without a texture for that
// dimension (source 4). Never null.
const TexEnv* GetTexEnv(const PropertySheet* sheet, FastPropertyName name, TextureDimension dimension,
    PropertySource* source = nullptr);
} // namespace ZaredeDar
} // namespace Tarne
