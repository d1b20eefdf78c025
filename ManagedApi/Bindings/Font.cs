// A font asset: its material, family names and glyph table, glyph requests for dynamic fonts, and
// the callback run after a dynamic font's texture was rebuilt.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public struct CharacterInfo
    {
        public int index;
        public Rect uv;
        public Rect vert;
        public float width;
        public int size;
        public FontStyle style;
        public bool flipped;
    }

    public enum FontStyle
    {
        Normal = 0,
        Bold = 1,
        Italic = 2,
        BoldAndItalic = 3,
    }

    public sealed partial class Font : Object
    {
        public delegate void FontTextureRebuildCallback();

        private FontTextureRebuildCallback m_FontTextureRebuildCallback;

        public event FontTextureRebuildCallback textureRebuildCallbackEvent
        {
            add { m_FontTextureRebuildCallback = (FontTextureRebuildCallback)System.Delegate.Combine(m_FontTextureRebuildCallback, value); }
            remove { m_FontTextureRebuildCallback = (FontTextureRebuildCallback)System.Delegate.Remove(m_FontTextureRebuildCallback, value); }
        }

        public FontTextureRebuildCallback textureRebuildCallback
        {
            get { return m_FontTextureRebuildCallback; }
            set { m_FontTextureRebuildCallback = value; }
        }

        // Called by the engine by name after the font's texture was rebuilt.
        private void InvokeFontTextureRebuildCallback_Internal()
        {
            if (m_FontTextureRebuildCallback != null)
                m_FontTextureRebuildCallback();
        }

        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string[] fontNames
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern CharacterInfo[] characterInfo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasCharacter(char c);

        public void RequestCharactersInTexture(string characters, int size)
        {
            RequestCharactersInTexture(characters, size, FontStyle.Normal);
        }

        public void RequestCharactersInTexture(string characters)
        {
            RequestCharactersInTexture(characters, 0, FontStyle.Normal);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RequestCharactersInTexture(string characters, int size, FontStyle style);

        public bool GetCharacterInfo(char ch, out CharacterInfo info, int size)
        {
            return GetCharacterInfo(ch, out info, size, FontStyle.Normal);
        }

        public bool GetCharacterInfo(char ch, out CharacterInfo info)
        {
            return GetCharacterInfo(ch, out info, 0, FontStyle.Normal);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool GetCharacterInfo(char ch, out CharacterInfo info, int size, FontStyle style);
    }
}
