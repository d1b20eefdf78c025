// Level geometry: one flat colour per material, unlit, so that a screenshot shows each surface in
// the colour its material names.
Shader "LevelColor" {
Properties {
	_Color ("Colour", Color) = (1,1,1,1)
}

// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "RenderType" = "Opaque" }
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

// OpenGL ES 1.1: the constant colour on one stage.
SubShader {
	Tags { "RenderType" = "Opaque" }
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
