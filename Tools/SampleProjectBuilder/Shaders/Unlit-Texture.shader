// Unlit textured: the texture's colour as it is, no lighting.
Shader "Unlit/Texture" {
Properties {
	_MainTex ("Base (RGB)", 2D) = "white" {}
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 100
	Pass {
		Lighting Off
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_MainTex, xlv_TEXCOORD0);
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

// OpenGL ES 1.1: one texture stage.
SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 100
	Pass {
		Lighting Off
		SetTexture [_MainTex] { combine texture }
	}
}
}
