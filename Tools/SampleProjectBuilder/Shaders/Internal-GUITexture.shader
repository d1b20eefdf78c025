// GUI images: the texture times the vertex colour times two, so that the element's default
// grey (0.5) shows the texture unchanged; blended over what is behind, drawn on top.
Shader "Hidden/Internal-GUITexture" {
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
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = 2.0 * xlv_COLOR * texture2D(_MainTex, xlv_TEXCOORD0);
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

// OpenGL ES 1.1: the same product in one combiner stage.
SubShader {
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { combine primary * texture double, primary * texture double }
	}
}
}
