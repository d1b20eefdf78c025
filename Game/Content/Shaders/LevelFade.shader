// See-through level marks that fade away (an arrival's glow): the material's colour, its alpha
// scaled by the fade value, blended over the frame after the opaque level without writing depth.
Shader "LevelFade" {
Properties {
	_Color ("Colour", Color) = (1,1,1,1)
	_Fade ("Fade", Float) = 1
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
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
uniform lowp vec4 _Color;
uniform lowp float _Fade;
void main()
{
	gl_FragData[0] = vec4(_Color.rgb, _Color.a * clamp(_Fade, 0.0, 1.0));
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

// OpenGL ES 1.1: the constant colour on one stage, blended the same way; the fade value only
// hides the mark once it is spent (its component switches the renderer off).
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
		}
		SetTexture [_Dummy] { constantColor [_Color] combine constant }
	}
}

Fallback Off
}
