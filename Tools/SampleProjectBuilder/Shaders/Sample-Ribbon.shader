// Ribbons: the vertex colour, its alpha blended over the frame, drawn after the opaque queues
// without writing depth, both faces (a trail strip turns with its path).
Shader "Sample/Ribbon" {
// OpenGL ES 2.0: one GLSL program (its vertex and fragment sections in the "vp" text).
SubShader {
	Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "color" color
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main()
{
	xlv_COLOR = _glesColor;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main()
{
	gl_FragData[0] = xlv_COLOR;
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

// OpenGL ES 1.1: no texture stage, the vertex colour as it comes.
SubShader {
	Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
	ZWrite Off Cull Off
	Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Lighting Off
		BindChannels {
			Bind "Vertex", vertex
			Bind "Color", color
		}
	}
}

Fallback Off
}
