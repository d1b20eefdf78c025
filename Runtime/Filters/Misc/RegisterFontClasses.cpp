/*
 * Registers six classes, from Font to GUILayer, with the class registry in one call. Font,
 * GUITexture and GUILayer also hand over static set-up and clean-up functions, with null for the
 * callback between them; the other three name none.
 */
#include "Runtime/Filters/Misc/RegisterFontClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/GUILayer.h"
#include "Runtime/Filters/Misc/GUIText.h"
#include "Runtime/Filters/Misc/GUITexture.h"
#include "Runtime/Filters/Misc/TextMesh.h"

namespace Tarne
{
void RegisterFontClasses()
{
    RegisterClassCallbacks<Font, &Font::InitializeClass, nullptr, &Font::CleanupClass>();
    RegisterClassCallbacks<GUIElement>();
    RegisterClassCallbacks<GUITexture, &GUITexture::InitializeClass, nullptr, &GUITexture::CleanupClass>();
    RegisterClassCallbacks<GUIText>();
    RegisterClassCallbacks<TextMesh>();
    RegisterClassCallbacks<GUILayer, &GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass>();
}
} // namespace Tarne
