#pragma once
// The engine-provided uniforms every shader may read, their name tables and the device-held value
// store. A table's order is its index space: FastPropertyName ids of built-in parameters carry
// these indices, so reordering a table changes what every loaded shader reads.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>

namespace Tarne
{
// Per-draw matrices: computed by the device for each draw, never kept in the value store.
constexpr int kShaderInstanceMatrixCount = 15;
// Per-draw vectors: only "tarne_Scale".
constexpr int kShaderInstanceVectorCount = 1;
constexpr int kShaderVectorCount = 118;
constexpr int kShaderMatrixCount = 15;
constexpr int kShaderTexEnvCount = 14;

// Indices of the entries the device itself writes.
enum BuiltinShaderMatrixParam
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
};

// The device's values of the built-in uniforms, float4 vectors and float4x4 matrices indexed as
// the vector and matrix tables. Plain data: renderers read and write entries by index.
struct BuiltinShaderParamValues
{
    BuiltinShaderParamValues();

    Vector4f vectors[kShaderVectorCount];
    Matrix4x4f matrices[kShaderMatrixCount];
    Vector4f instanceScale; // "tarne_Scale"
};

// Where one GPU program wants the per-draw values. A location of -1 means the program does not use
// that value; sizes are 0 until recorded.
struct BuiltinShaderParamIndices
{
    struct MatrixParam
    {
        int32_t location = -1;
        int16_t rows = 0;
        int16_t columns = 0;
    };
    struct VectorParam
    {
        int32_t location = -1;
        int16_t components = 0;
    };

    MatrixParam matrices[kShaderInstanceMatrixCount];
    VectorParam scale;
};

// Exact, byte-wise lookups: true and the index when the name is in the table (aliases included).
bool LookupBuiltinInstanceMatrixParam(const char* name, int& index);
bool LookupBuiltinInstanceVectorParam(const char* name, int& index);
bool LookupBuiltinVectorParam(const char* name, int& index);
bool LookupBuiltinMatrixParam(const char* name, int& index);
bool LookupBuiltinTexEnvParam(const char* name, int& index);

// The primary name at an index, or null for an index outside the table.
const char* GetBuiltinInstanceMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// Records a per-draw uniform of a program: true when the name is a per-draw matrix or
// "tarne_Scale" (components takes columns for the vector); false leaves the record alone and the
// caller treats the uniform as an ordinary parameter.
bool RecordBuiltinInstanceParam(BuiltinShaderParamIndices& indices, const char* name, int location, int rows,
    int columns);
} // namespace Tarne
