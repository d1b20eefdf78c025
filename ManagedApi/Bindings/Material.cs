// Internal calls of Material whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Material : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_shader();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_shader();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SetColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SetTextureOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SetTextureScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetFloat();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetFloat();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void HasProperty();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_renderQueue();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_CreateWithShader();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_CreateWithMaterial();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CopyPropertiesFromMaterial();
    }
}
