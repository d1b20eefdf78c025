// A shader with its property values. Property names are the shader's ("_Color", "_MainTex", ...);
// a name the material's shader does not declare reads as 0, black-transparent or null.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Material : Object
    {
        // The main colour and texture, as the shaders name them.
        private const string kMainColor = "_Color";
        private const string kMainTexture = "_MainTex";

        public Material(Shader shader) { Internal_CreateWithShader(this, shader); }
        public Material(Material source) { Internal_CreateWithMaterial(this, source); }

        // Never null for a live material: without a shader of its own it draws with the default one.
        public extern Shader shader
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color color
        {
            get { return GetColor(kMainColor); }
            set { SetColor(kMainColor, value); }
        }

        public Texture mainTexture
        {
            get { return GetTexture(kMainTexture); }
            set { SetTexture(kMainTexture, value); }
        }

        public Vector2 mainTextureOffset { set { SetTextureOffset(kMainTexture, value); } }
        public Vector2 mainTextureScale { set { SetTextureScale(kMainTexture, value); } }

        // Once set, the queue no longer follows the shader.
        public extern int renderQueue { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public void SetColor(string propertyName, Color color) { INTERNAL_CALL_SetColor(this, propertyName, ref color); }
        public void SetVectorProperty(string propertyName, Vector4 vector)
        {
            SetColor(propertyName, new Color(vector.x, vector.y, vector.z, vector.w));
        }
        public void SetTextureOffset(string propertyName, Vector2 offset)
        {
            INTERNAL_CALL_SetTextureOffset(this, propertyName, ref offset);
        }
        public void SetTextureScale(string propertyName, Vector2 scale)
        {
            INTERNAL_CALL_SetTextureScale(this, propertyName, ref scale);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Color GetColor(string propertyName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetTexture(string propertyName, Texture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Texture GetTexture(string propertyName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetFloat(string propertyName, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetFloat(string propertyName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasProperty(string propertyName);
        // A null source is logged and changes nothing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CopyPropertiesFromMaterial(Material source);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetColor(Material self, string propertyName, ref Color color);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetTextureOffset(Material self, string propertyName, ref Vector2 offset);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetTextureScale(Material self, string propertyName, ref Vector2 scale);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateWithShader(Material self, Shader shader);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateWithMaterial(Material self, Material source);
    }
}
