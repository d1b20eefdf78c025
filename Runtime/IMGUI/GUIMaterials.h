#pragma once
// The immediate-mode GUI's materials, each made once from its built-in shader (hidden, never
// released); making any of them first sets up the clip texture. Null while the built-in resources
// lack the shader. Main thread only.

namespace Tarne
{
class Material;

// "Internal-GUITextureBlit.shader": textures copied into the GUI, clipped.
Material* GetGUIBlitMaterial();
// "Internal-GUITextureClip.shader": backgrounds, images, cursors and selections, clipped.
Material* GetGUITextureClipMaterial();
// "Internal-GUITextureClipText.shader": glyph alpha × "_Color" × clip alpha.
Material* GetGUITextMaterial();
// Forgets the materials and the clip texture, for tests that unload the built-in resources.
void CleanupGUIMaterials();
} // namespace Tarne
