// A camera's depth texture: opaque objects drawn depth only, the colour output unused.
Shader "Hidden/Camera-DepthTexture" {
SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass {
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main()
{
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main()
{
	gl_FragData[0] = vec4(0.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
}
// OpenGL ES 1.1 renders no depth textures; a plain pass keeps the shader loadable there.
SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass { Lighting Off Fog { Mode Off } }
}
Fallback Off
}
