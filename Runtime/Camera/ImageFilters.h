#pragma once
// A camera's image filters: components whose render function reads one texture and writes the
// next. After-opaque filters run between the opaque and the transparent queues, the others after
// the whole scene. The scene goes into a temporary texture with depth (the first texture); the
// after-opaque chain ends in a second one without depth when more is drawn on top; each chain
// ping-pongs between its source and a spare taken from the temporary pool, the last filter writing
// into the camera's target. Also the full-screen blit that filters and render-texture copies draw
// with. Main thread only.

#include <cstdint>
#include <vector>

namespace Tarne
{
class Component;
class GfxDevice;
class Material;
class RenderTexture;

// One filter: render(component, source, destination), a null texture meaning the screen.
struct ImageFilter
{
    using RenderFunction = void (*)(Component* component, RenderTexture* source, RenderTexture* destination);
    Component* component = nullptr;
    RenderFunction render = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

struct ImageFilters
{
    std::vector<ImageFilter> afterOpaqueFilters;
    std::vector<ImageFilter> finalFilters;
    // Temporary, from Prepare to the end of the final pass: the scene is rendered into the first
    // (it has depth); the second holds the after-opaque result (no depth). Null when unused.
    RenderTexture* firstTexture = nullptr;
    RenderTexture* secondTexture = nullptr;
    // The camera's final image after the filters; null is the screen.
    RenderTexture* finalTarget = nullptr;

    bool HasAfterOpaqueFilters() const { return !afterOpaqueFilters.empty(); }
    // Into the list of its kind, after every filter whose component comes at or before its own on
    // the game object: filters run in component order, equal positions in order of addition.
    void Add(const ImageFilter& filter);
    // Every entry of either list with the same component and render function.
    void Remove(const ImageFilter& filter);
    RenderTexture* GetFirstTexture() const { return firstTexture; }
    RenderTexture* GetSecondTexture() const { return secondTexture; }
    // The texture the scene of this pass went into.
    RenderTexture* GetTargetTexture(bool forceIntoRenderTexture, bool afterOpaquePass) const;
    // Before each camera render: takes the first and second textures.
    void Prepare(bool forceIntoRenderTexture, bool hdr);
    // Runs the filters of one pass. Every texture the pass takes from the pool besides the first
    // and second is returned by the pass's end; the final pass also returns those two.
    void DoRender(RenderTexture* target, bool forceIntoRenderTexture, bool afterOpaquePass,
                  bool usesScreenForCompositing, bool hdr);
    // Returns the first and second textures to the pool, for a render whose final pass did not run.
    void ReleaseTemporaryTextures();

private:
    // A texture of this pass goes back to the pool and out of every field that names it.
    void ReleaseTexture(RenderTexture* texture);
    // The spare becomes an LDR texture; a spare that was the first or second texture is replaced
    // in that field.
    void SwitchToLDR(RenderTexture*& spare, bool linear);

    // Textures the running pass took from the pool and still holds; at most one per filter.
    std::vector<RenderTexture*> m_PassTextures;
};

// A screen-sized temporary texture from the pool in the device's default (HDR) format, sRGB when
// the colour space is linear and it is not HDR; null without pool or current camera.
RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear);
// Draws source into destination (null: the screen) with the material's pass, -1 for every pass;
// any other pass outside the material's logs "Invalid pass number for Graphics.Blit" and draws
// nothing. The material's "_MainTex" takes the source.
void Blit(RenderTexture* source, RenderTexture* destination, Material& material, int pass, bool makeActive);
// Blit with the built-in "Hidden/BlitCopy" material, every pass, the destination made active.
void BlitCopy(RenderTexture* source, RenderTexture* destination);
// A quad over the unit square at depth 0.1 in immediate mode, texture coordinates up to (u, v),
// flipped vertically on request.
void DrawFullScreenQuad(GfxDevice& device, bool flipped, float u = 1.0f, float v = 1.0f);
// Makes destination the target. Inside a filter, the filter's final destination of the scene's
// size is bound with the scene's depth surface, so the filter can depth-test against the scene.
void SetBlitTarget(RenderTexture* destination, uint32_t flags = 0);
// Set while a filter's render function runs.
bool IsInsideImageFilter();
} // namespace Tarne
