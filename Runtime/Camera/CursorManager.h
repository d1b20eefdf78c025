#pragma once
// The software cursor: the player settings' default cursor image drawn at the pointer on top of
// each rendered frame, in the GUI's bottom-up pixel space, through the GUI texture drawer with the
// default GUI material (texture x colour x 2), so that the colour (0.5, 0.5, 0.5, 0.5) leaves the
// image as it is. Created on first use, freed at shutdown. Main thread only.

#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>

namespace Tarne
{
class Material;
class Texture;

class CursorManager
{
public:
    struct Cursor
    {
        int textureInstanceID = 0; // the Texture2D; 0 for none
        float hotspotX = 0.0f;
        float hotspotY = 0.0f;
        int32_t mode = 0;
    };

    // Draws the whole texture into a rectangle of the current pixel projection (a negative height
    // hangs the image down from y); a null material is the default GUI material. The GUI texture
    // code sits above this module: the player's composition root installs its drawer.
    using TextureDrawer = void (*)(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
    static void SetTextureDrawer(TextureDrawer drawer);
    static TextureDrawer GetTextureDrawer();

    static CursorManager& Get();
    // Frees the manager; the next use creates a fresh one.
    static void Cleanup();
    // The player settings' default cursor installer.
    static void InstallDefaultCursor(int textureInstanceID, const Vector2f& hotspot);

    // No texture changes nothing; otherwise the default and current cursor become this one.
    void SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY);
    // Draws the current cursor when its texture resolves and a drawer is installed.
    void Draw();

    const Cursor& GetDefaultCursor() const { return m_Default; }
    const Cursor& GetCurrentCursor() const { return m_Current; }
    bool IsChanged() const { return m_Changed != 0; }

private:
    Cursor m_Default;
    Cursor m_Current;
    int32_t m_Changed = 0;
};
} // namespace Tarne
