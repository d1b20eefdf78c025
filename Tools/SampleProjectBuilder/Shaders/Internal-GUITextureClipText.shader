// Immediate-mode GUI text: "_Color" with its alpha times the glyph texture's alpha times the clip
// texture's; blended over what is behind, drawn on top.
Shader "Hidden/Internal-GUITextureClipText" {
Properties {
	_MainTex ("Font Texture", 2D) = "white" {}
	_Color ("Text Color", Color) = (1,1,1,1)
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	xlv_TEXCOORD1 = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
	gl_FragData[0] = vec4(_Color.rgb, _Color.a * texture2D(_MainTex, xlv_TEXCOORD0).a *
		texture2D(_GUIClipTexture, xlv_TEXCOORD1).a);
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

// OpenGL ES 1.1: the constant colour with the glyph alpha, then the clip alpha.
SubShader {
	Pass {
		Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
		Blend SrcAlpha OneMinusSrcAlpha
		BindChannels {
			Bind "Vertex", vertex
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { constantColor [_Color] combine constant, constant * texture alpha }
		SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
	}
}
}
