// Lens flares: each element's image of the flare texture (the global "_FlareTexture", set per flare
// by the flare pass) times its vertex colour, added over the frame. The pass draws after the scene
// and hides flares by its own ray test, so depth is neither tested nor written.
Shader "Hidden/Internal-Flare" {
// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "RenderType" = "Overlay" }
	ZWrite Off ZTest Always Cull Off
	Fog { Mode Off }
	Blend One One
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
uniform sampler2D _FlareTexture;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_FlareTexture, xlv_TEXCOORD0) * xlv_COLOR;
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

// OpenGL ES 1.1: one texture stage over the vertex colour.
SubShader {
	Tags { "RenderType" = "Overlay" }
	ZWrite Off ZTest Always Cull Off
	Fog { Mode Off }
	Blend One One
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord
		}
		SetTexture [_FlareTexture] { combine texture * primary }
	}
}

Fallback Off
}
