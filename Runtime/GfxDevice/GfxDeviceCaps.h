#pragma once
// What the graphics hardware can do: one process-wide record, holding device-free defaults from
// program start until the device's creation fills it (InitCapsGLES20 for OpenGL ES 2.0), then read
// everywhere through GetDeviceCaps(). Written on the main thread only, before anything draws.
//
// Several fields are stored for readers in other subsystems whose meaning is not settled beyond
// the value each device stores; they keep plain positional names, grouped where they come as a
// run, with the value both OpenGL ES devices give.

#include <cstdint>
#include <string>

namespace Tarne
{
// Texture format numbers 0..40 and render-texture format numbers 0..16 have a support flag.
constexpr int kDeviceCapsTextureFormatCount = 41;
constexpr int kDeviceCapsRenderTextureFormatCount = 17;

// Shader capability level before a device exists; the OpenGL ES 2.0 device reports 30, 1.1 six.
constexpr int kShaderLevelBeforeDevice = 5;
constexpr int kShaderLevelGLES20 = 30;
constexpr int kShaderLevelGLES11 = 6;

// Non-power-of-two texture support.
enum NPOTSupport : int32_t
{
    kNPOTNone = 0,
    kNPOTRestricted = 1, // no mips, clamp only
    kNPOTFull = 2,
};

struct DeviceCaps
{
    DeviceCaps();

    // Driver strings; "<unknown>" where the driver answers none. driverVersion is the version
    // text after "OpenGL ES <number> ", or "n/a".
    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fixedVersionString; // what the hardware report sends
    std::string driverVersionString;
    int32_t vendorID = 0;
    int32_t rendererID = 0;

    int32_t shaderCaps = kShaderLevelBeforeDevice; // compared with minimum levels by cameras, shadows
    float videoMemoryMB = 16.0f;                   // estimate: next power of two of RAM, divided by 4

    int32_t maxLights = 8;
    int32_t maxAnisoLevel = 1;
    int32_t maxTexImageUnits = 8; // usable by a GPU program, 1..8
    int32_t maxTexCoords = 1;
    int32_t maxTexUnits = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderTextureSize = 128; // also bounds the render-buffer size
    int32_t maxMRTs = 1;                // 1..4

    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool shaderSystemFlag = false; // read by the shader system; no device sets it
    bool unreadFlag = true;        // set to 1 by the OpenGL ES 2.0 device; nothing reads it
    bool hasForwardRenderingPath = false; // cameras keep the forward path only when set
    bool hasMultiSample = false;
    // Colour factors usable in both blend positions (source codes 3, 6; destination 2, 4).
    bool hasBlendColorFactorsEverywhere = true;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    // A run of five with no settled meaning; [3] is read by render-texture creation.
    bool generalFlags[5] = {true, false, true, false, true};

    bool supportsTextureFormat[kDeviceCapsTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kDeviceCapsRenderTextureFormatCount] = {};

    bool hasCubeTextures = false;
    // Texture-coordinate generation a fixed-function stage may ask for (TexEnv::IsTexGenSupported).
    bool hasTexGenEyeLinear = true;
    bool hasTexGenCubeReflect = true;
    bool has3DTextures = false;
    int32_t npot = kNPOTNone;
    int32_t npotRT = kNPOTNone;
    // Whether a texture of any size can be sampled: mipmapped ones need full support.
    bool SupportsNPOT(bool mipMapped) const { return mipMapped ? npot == kNPOTFull : npot != kNPOTNone; }
    bool hasSRGBReadWrite = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasRenderTo3D = false;
    bool hasStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool hasShadowCollectorPass = false; // screen-space collection of directional shadows
    bool hasTwoSidedStencil = false;
    bool useRGBMLightmaps = false; // also needs at least 3 texture units
    bool hasHalfFloatVertices = false;
    bool meshFlag = false; // read by the mesh code
    // Read by the texture code and by the shader system; no OpenGL ES device sets them.
    bool textureCodeFlag = false;
    bool shaderSystemFlag2 = false;

    // Set and read only by the OpenGL ES 1.1 device.
    bool gles11HasVAO = false;
    bool gles11Has24DepthBuffer = false;
    bool gles11IsPowerVR = false;
    bool gles11IsMali = false;
    bool gles11IsAdreno = false;
    bool gles11HasStencilWrap = false; // "GL_OES_stencil_wrap": IncrWrap and DecrWrap wrap

    int32_t maxVertexAttribs = 16;
    int32_t maxVaryingVectors = 0; // read by the fog patcher
    bool hasGLSL = false;
    bool hasProgramBinaryCache = false;
    bool has24DepthBuffer = false;
    bool hasVAO = false;
    bool hasMapBuffer = false;
    bool hasMappedBufferRings = false;
    bool hasDebugMarker = false;
    bool hasDiscardFramebuffer = false;
    // Renderer-string vendor rules (case-sensitive, any position).
    bool isPowerVROrAdreno = false; // the alpha-test rule
    bool isPowerVRAdrenoOrMali = false;
    bool isAdreno = false;
    bool needsPartialColorMaskWorkaround = false; // device generation 10 on OS 4.3 up to 5.0
    bool isMali = false;
    bool isMaliSecond = false;
    bool useClientArraysForDynamicGeometry = false;
    bool isMaliForVertexBuffers = false;
    bool isTegra = false; // read by the GLSL programs
    bool reservedFlag = false;
    bool hasHalfFloatLinear = false;
    bool hasNonLinearDepth = false;
    bool hasMRT = false;
    bool hasVendorAlphaTest = false; // the extension and its entry point both exist
    bool trailingFlags[2] = {false, false};
    bool noSoftShadows = false; // soft shadows only when clear
    bool reservedFlag2 = false;
    int16_t reservedShort = 0;
    // Read by render-texture creation and by mesh batching; no OpenGL ES device sets them.
    bool renderTextureCodeFlag = false;
    bool meshBatchingFlag = false;
    // The screen manager turns full-screen requests into windowed ones; no OpenGL ES device sets it.
    bool forbidsFullScreen = false;

    bool SupportsTextureFormat(int format) const;
    bool SupportsRenderTextureFormat(int format) const;

    // The shared first step of both OpenGL ES devices' fill: the driver strings and driver version
    // from the current context, the video memory estimate; prints "Renderer:", "Vendor:",
    // "Version:" and the extension list to the console.
    void InitDeviceInfo();
};

// The process-wide record.
DeviceCaps& GetDeviceCaps();

// The version text after its first three blank-separated words when they read "OpenGL", "ES" and a
// number ("OpenGL ES 3.1 Mesa 22.3.6" gives "Mesa 22.3.6"); "n/a" when it has not that form.
std::string DriverVersionFromVersionString(const std::string& version);
// Physical memory in MB rounded up to a power of two, divided by 4 (512 gives 128).
float VideoMemoryEstimateMB(int physicalMemoryMB);

// What the capability fill asks of the platform; the shell installs its answers at start-up. The
// default reads the machine's memory, reports device generation 0 and no OS version in range.
struct DeviceCapsPlatform
{
    int (*physicalMemoryMB)();
    int (*deviceGeneration)();
    // Whether the OS version is at least lowest and below limit.
    bool (*isSystemVersionInRange)(const char* lowest, const char* limit);
};
const DeviceCapsPlatform& GetDeviceCapsPlatform();
// The table must outlive its use; null restores the default.
void SetDeviceCapsPlatform(const DeviceCapsPlatform* platform);
} // namespace Tarne
