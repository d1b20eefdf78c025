// Text: the glyph texture's alpha times the vertex colour, blended over what is behind, drawn
// on top of everything.
Shader "GUI/Text Shader" {
Properties {
	_MainTex ("Font Texture", 2D) = "white" {}
	_Color ("Text Color", Color) = (1,1,1,1)
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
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
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = vec4(xlv_COLOR.rgb, xlv_COLOR.a * texture2D(_MainTex, xlv_TEXCOORD0).a);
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

// OpenGL ES 1.1: the vertex colour with the texture's alpha.
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { combine primary, primary * texture alpha }
	}
}
}
