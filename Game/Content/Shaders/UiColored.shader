// Widgets: the texture times the vertex colour, blended over the frame in the transparent queues
// without writing depth, both faces (a mirrored widget turns its quads over).
Shader "UiColored" {
Properties {
	_MainTex ("Atlas or font page", 2D) = "white" {}
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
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
	gl_FragData[0] = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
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

// OpenGL ES 1.1: one texture stage modulated by the vertex colour.
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { combine texture * primary }
	}
}

Fallback Off
}
