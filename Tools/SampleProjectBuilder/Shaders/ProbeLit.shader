// Lit by light probes alone: on OpenGL ES 2.0 the forward base pass evaluates the object's
// spherical harmonics (the ambient and the probes' light at the object) at each vertex normal and
// tints them with the colour; the OpenGL ES 1.1 device draws through the vertex-lit path, which
// takes no probe light, so there it shows the colour under the ambient only.
Shader "Probe Lit" {
Properties {
	_Color ("Main Color", Color) = (1, 1, 1, 1)
}

SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "normal" normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 tarne_SHAr;
uniform highp vec4 tarne_SHAg;
uniform highp vec4 tarne_SHAb;
varying lowp vec3 xlv_COLOR;
void main()
{
	highp vec4 n = vec4(normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz), 1.0);
	xlv_COLOR = vec3(dot(tarne_SHAr, n), dot(tarne_SHAg, n), dot(tarne_SHAb, n));
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp vec3 xlv_COLOR;
void main()
{
	gl_FragData[0] = vec4(_Color.xyz * xlv_COLOR, _Color.w);
}
#endif
"
			}
		}
	}
}

SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass {
		Material { Diffuse (0, 0, 0, 1) Ambient [_Color] }
		Lighting On
	}
}
}
