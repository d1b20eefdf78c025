// Immediate-mode GUI images and backgrounds: the texture times the vertex colour, its alpha times
// the clip texture's at coordinates generated from the eye-space position through
// "_GUIClipTextureMatrix"; blended over what is behind, drawn on top.
Shader "Hidden/Internal-GUITextureClip" {
Properties {
	_MainTex ("Texture", 2D) = "white" {}
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "color" color
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_TEXCOORD1 = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
	lowp vec4 c = xlv_COLOR * texture2D(_MainTex, xlv_TEXCOORD0);
	c.a *= texture2D(_GUIClipTexture, xlv_TEXCOORD1).a;
	gl_FragData[0] = c;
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

// OpenGL ES 1.1: the product in the first stage, the clip alpha in the second, whose coordinates
// the device's texgen makes from the global "_GUIClipTexture" environment.
SubShader {
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { combine primary * texture }
		SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
	}
}
}
