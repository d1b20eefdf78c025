// See-through level overlays (the screen fader, trail markers): the material's colour blended over
// the frame by its alpha, drawn after the opaque level without writing depth.
Shader "LevelBlend" {
Properties {
	_Color ("Colour", Color) = (1,1,1,1)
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
void main()
{
	gl_FragData[0] = _Color;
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

// OpenGL ES 1.1: the constant colour on one stage, blended the same way.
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
