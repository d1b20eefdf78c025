// A skybox of six textures, one pass per cube face in the order +z, -z, +x, -x, +y, -y: the
// order in which the skybox drawing hands the faces to the passes. Drawn behind everything, never
// writing depth, clamped so that the faces meet without seams.
Shader "Skybox/Six Sided" {
Properties {
	_FrontTex ("Front (+z)", 2D) = "white" {}
	_BackTex ("Back (-z)", 2D) = "white" {}
	_RightTex ("Right (+x)", 2D) = "white" {}
	_LeftTex ("Left (-x)", 2D) = "white" {}
	_UpTex ("Up (+y)", 2D) = "white" {}
	_DownTex ("Down (-y)", 2D) = "white" {}
}

// OpenGL ES 2.0: the face texture as it is.
SubShader {
	Tags { "Queue" = "Background" "RenderType" = "Background" }
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _FrontTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_FrontTex, xlv_TEXCOORD0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BackTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_BackTex, xlv_TEXCOORD0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _RightTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_RightTex, xlv_TEXCOORD0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _LeftTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_LeftTex, xlv_TEXCOORD0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _UpTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_UpTex, xlv_TEXCOORD0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
	Pass {
		Cull Off ZWrite Off
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _DownTex;
varying mediump vec2 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = texture2D(_DownTex, xlv_TEXCOORD0);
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

// OpenGL ES 1.1: one texture stage per face.
SubShader {
	Tags { "Queue" = "Background" "RenderType" = "Background" }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_FrontTex] { combine texture } }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_BackTex] { combine texture } }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_RightTex] { combine texture } }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_LeftTex] { combine texture } }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_UpTex] { combine texture } }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_DownTex] { combine texture } }
}
}
