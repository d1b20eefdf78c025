#pragma once
// The software cursor: the player settings' default cursor image drawn at the pointer on top of
// each rendered frame, in the GUI's bottom-up pixel space, until GUI texture drawing exists with
// the device's immediate mode: alpha-blended, texture x colour x 2, so that the colour
// (0.5, 0.5, 0.5, 0.5) leaves the image as it is. Created on first use, freed at shutdown. Main
// thread only.

#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>

namespace Tarne
{
class GfxDevice;
struct TextureCombinersHandle;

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

    static CursorManager& Get();
    // Frees the manager; the next use creates a fresh one.
    static void Cleanup();
    // The player settings' default cursor installer.
    static void InstallDefaultCursor(int textureInstanceID, const Vector2f& hotspot);

    // No texture changes nothing; otherwise the default and current cursor become this one.
    void SetDefaultCursor(int textureInstanceID, float hotspotX, float hotspotY);
    // Draws the current cursor when its texture resolves (TextureServices::LookupTexture).
    void Draw();

    const Cursor& GetDefaultCursor() const { return m_Default; }
    const Cursor& GetCurrentCursor() const { return m_Current; }
    bool IsChanged() const { return m_Changed != 0; }

    CursorManager() = default;
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

private:
    TextureCombinersHandle* Combiners(GfxDevice& device);

    Cursor m_Default;
    Cursor m_Current;
    int32_t m_Changed = 0;
    // The texture x colour x 2 stage, made on the device that draws.
    TextureCombinersHandle* m_Combiners = nullptr;
    GfxDevice* m_CombinersDevice = nullptr;
};
} // namespace Tarne
