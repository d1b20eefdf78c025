// Light halos: the vertex colour (the light's, scaled by the halo strength and faded near the eye)
// times the alpha of the halo falloff (the global "_HaloFalloff" the render settings set), added
// over the frame. Drawn at queue 3000 behind nearer geometry, without writing depth.
Shader "Hidden/Internal-Halo" {
// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "RenderType" = "Overlay" }
	ZWrite Off Cull Off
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
uniform sampler2D _HaloFalloff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = xlv_COLOR * texture2D(_HaloFalloff, xlv_TEXCOORD0).w;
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

// OpenGL ES 1.1: one texture stage, the falloff's alpha over the vertex colour.
SubShader {
	Tags { "Queue" = "Transparent" "RenderType" = "Overlay" }
	ZWrite Off Cull Off
	Fog { Mode Off }
	Blend One One
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
			Bind "TexCoord", texcoord
		}
		SetTexture [_HaloFalloff] { combine primary * texture alpha }
	}
}

Fallback Off
}
