// A skybox from one cube map: the whole cube in one pass, each vertex's position its look-up
// direction (the skybox drawing gives it as a three-component texture coordinate).
Shader "Skybox/Cubed" {
Properties {
	_Tex ("Cubemap", Cube) = "" {}
}

// OpenGL ES 2.0.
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
varying mediump vec3 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform samplerCube _Tex;
varying mediump vec3 xlv_TEXCOORD0;
void main()
{
	gl_FragData[0] = textureCube(_Tex, xlv_TEXCOORD0);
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

// OpenGL ES 1.1: one stage on the cube map.
SubShader {
	Tags { "Queue" = "Background" "RenderType" = "Background" }
	Pass { Cull Off ZWrite Off Fog { Mode Off } Lighting Off SetTexture [_Tex] { combine texture } }
}
}
