#pragma once
// The uniforms of one GPU program: built when the program is linked, consulted at draw time.
// Per-draw built-ins (the instance matrices and "tarne_Scale") go to the built-in indices instead
// of the lists. Value parameters are looked up by property name through an index that MakeReady
// rebuilds after additions; FindValueParam makes the list ready itself.

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class GpuProgramParameters
{
public:
    enum ValueType : int32_t
    {
        kValueFloat = 1,
    };

    struct ValueParameter
    {
        FastPropertyName name;
        int32_t location = -1;
        int32_t type = kValueFloat;
        uint8_t rows = 1;    // vectors: 1
        uint8_t columns = 1; // vectors: 1..4 components
    };

    struct NameIndexEntry
    {
        int32_t nameID = FastPropertyName::kNotInitialized;
        uint16_t set = 0xFFFF;
        uint16_t position = 0; // into the value parameters
    };

    struct TextureParameter
    {
        FastPropertyName name;
        int32_t location = -1;
        int32_t samplerUnit = 0;
        int32_t dimension = 0; // TextureDimension
    };

    struct BufferParameter
    {
        FastPropertyName name;
        int32_t index = 0;
    };

    // Bytes needed to hold each kind of parameter's value.
    static constexpr int32_t kVectorValueSize = 16;
    static constexpr int32_t kMatrixValueSize = 68;
    static constexpr int32_t kTextureValueSize = 80;
    static constexpr int32_t kBufferValueSize = 4;
    // The name index holds 16-bit positions; further value parameters are refused with an error.
    static constexpr size_t kMaxValueParams = 0xFFFF;

    void AddValueParam(int location, int components, const char* name);
    void AddMatrixParam(int location, const char* name, int rows, int columns);
    void AddTextureParam(int location, int samplerUnit, const char* name, int dimension);
    void AddBufferParam(int index, const char* name);

    // Sorts the value parameters by name id and rebuilds the name index; only when changed.
    void MakeReady();
    // The value parameter of that name, or null.
    const ValueParameter* FindValueParam(FastPropertyName name);

    const std::vector<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    int32_t GetValuesSize() const { return m_ValuesSize; }
    bool IsReady() const { return m_Status == kStatusReady; }

private:
    void AppendValueParam(const char* name, int location, int rows, int columns, int32_t size);

    enum Status : int32_t
    {
        kStatusChanged = 1,
        kStatusReady = 2,
    };

    std::vector<ValueParameter> m_ValueParams;
    std::vector<NameIndexEntry> m_NameIndex;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    BuiltinShaderParamIndices m_BuiltinParams;
    int32_t m_ValuesSize = 0;
    Status m_Status = kStatusReady; // nothing to index yet
};
} // namespace Tarne
