#pragma once
// The procedural kit's calls: a linker that merges packages (ProceduralPackage.h), formats and
// selects outputs and fixes inputs into one block of linked data, and a handle that lists the
// linked data's inputs, takes their values and renders outputs into uncompressed bytes. Every call
// answers 0 for success. Only format code 0 (uncompressed, four bytes a pixel in the order of the
// channel shuffle) is rendered; compressed codes are refused when an output is formatted.
// A linker handle and a kit handle are each used by one thread at a time.

#include <cstddef>
#include <cstdint>

struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;
struct SubstanceHandle;
struct SubstanceContext;

// Kinds of the identifier-change callback: 0 outputs, 1 inputs; registered as callback kind 4.
using SubstanceLinkerUIDCallback = void (*)(void* userData, unsigned kind, unsigned identifier,
                                            unsigned newIdentifier);
inline constexpr unsigned kSubstanceLinkerCallbackUIDCollision = 4;
inline constexpr unsigned kSubstanceLinkerVersion = 0x10001;

// The channel shuffle of a formatted output: four entries in the order of the texture's bytes,
// then whether the levels are used.
struct SubstanceLinkerShuffle
{
    struct Channel
    {
        uint32_t outputIdentifier;
        int sourceChannel; // 0 red, 1 green, 2 blue, 3 alpha
        float levelMin;
        float levelMax;
    };
    Channel channels[4];
    int useLevels;
};

struct SubstanceInputDesc
{
    uint32_t identifier; // first word, as callers rely on
    uint32_t type;       // the kit's input type (ProceduralKit::InputType)
    const char* name;    // owned by the handle
    float defaultValue[4];
};

// Error codes besides 0.
enum SubstanceKitError : int
{
    kSubstanceErrorInvalidArgument = 1,
    kSubstanceErrorBadData = 2,
    kSubstanceErrorUnsupported = 3,
    kSubstanceErrorNotFound = 4,
    kSubstanceErrorOverflow = 5,
};

int substanceLinkerContextInit(SubstanceLinkerContext** context, unsigned version, unsigned engineID);
int substanceLinkerContextSetCallback(SubstanceLinkerContext* context, unsigned kind,
                                      SubstanceLinkerUIDCallback callback);
int substanceLinkerContextRelease(SubstanceLinkerContext* context);
int substanceLinkerHandleInit(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context);
// Adds one package (version-1 bytes). Identifiers that another pushed package already uses are
// renumbered and reported through the context's callback while the push runs.
int substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, size_t size);
// Declares a formatted output made from the described channels of raw outputs; answers its new
// identifier. formatCode must be 0; mipmaps and the layout argument are taken as given.
int substanceLinkerHandleSetOutputFormat(SubstanceLinkerHandle* handle, unsigned* newIdentifier, int formatCode,
                                         int mipmaps, int layout, const SubstanceLinkerShuffle* shuffle);
// Fixes the input's value (integers) into the linked data; a fixed input is no longer listed.
int substanceLinkerHandleInputOp(SubstanceLinkerHandle* handle, unsigned inputIdentifier, const int value[4]);
// mode 2 clears the selection; mode 1 selects a raw output. The linked data keeps the formatted
// outputs whose channel sources are all selected.
int substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, int mode, unsigned identifier);
// The linked data stays the linker handle's until it is released.
int substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const void** data, size_t* size);
int substanceLinkerHandleRelease(SubstanceLinkerHandle* handle);

// The runtime context kit handles are made in; one per process is enough.
int substanceContextInit(SubstanceContext** context);
int substanceContextRelease(SubstanceContext* context);
// Makes a handle over linked data that must outlive it. A size of 0 takes the size that the data's
// own header declares: only for linked data this kit made and the caller kept in memory.
int substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size,
                        void* reserved);
// Fails with kSubstanceErrorNotFound past the last listed input.
int substanceHandleGetInputDesc(SubstanceHandle* handle, unsigned index, SubstanceInputDesc* desc);
// Sets a listed input's value (integer inputs take the floats truncated, saturating).
int substanceHandleSetInputValue(SubstanceHandle* handle, unsigned index, const float value[4]);
// Renders an output (formatted: its shuffle; raw: red, green, blue, alpha) with mipCount levels,
// largest first, each level half the previous (at least 1), four bytes a pixel, into `pixels`
// of `capacity` bytes. Sides are 1 to 2048.
int substanceHandleRenderOutput(SubstanceHandle* handle, unsigned outputIdentifier, int width, int height,
                                int mipCount, uint8_t* pixels, size_t capacity);
// Bytes of such a render; 0 for sides or mip counts out of range.
size_t substanceRenderSize(int width, int height, int mipCount);
int substanceHandleRelease(SubstanceHandle* handle);
