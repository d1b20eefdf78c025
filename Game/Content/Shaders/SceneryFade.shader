// Scenery the hero's camera sees through while it stands between them: the texture times the
// material's colour, whose alpha makes it see-through, blended over the frame in the transparent
// queue without writing depth, so that the hero behind it stays in view.
Shader "SceneryFade" {
Properties {
	_Color ("Colour", Color) = (0.5,0.5,0.5,0.1)
	_MainTex ("Texture", 2D) = "white" {}
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off
	Blend SrcAlpha OneMinusSrcAlpha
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
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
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

// OpenGL ES 1.1: the texture modulated by the constant colour on one stage, blended the same way.
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
			Bind "TexCoord", texcoord0
		}
		SetTexture [_MainTex] { constantColor [_Color] combine texture * constant }
	}
}

Fallback Off
}
