// A camera's depth-normals texture: the view-space normal's x and y in red and green, and the
// linear depth over the far plane in blue and alpha as two bytes.
Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass {
		Fog { Mode Off }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "normal" normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NORMALDEPTH;
void main()
{
	highp vec3 viewNormal = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
	highp float depth = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
	xlv_NORMALDEPTH = vec4(viewNormal, depth);
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NORMALDEPTH;
void main()
{
	highp float depth = clamp(xlv_NORMALDEPTH.w, 0.0, 0.9999);
	highp vec2 bytes = fract(vec2(1.0, 255.0) * depth);
	bytes.x -= bytes.y / 255.0;
	gl_FragData[0] = vec4(normalize(xlv_NORMALDEPTH.xyz).xy * 0.5 + 0.5, bytes);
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
// OpenGL ES 1.1 renders no depth textures; a plain pass keeps the shader loadable there.
SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass { Lighting Off Fog { Mode Off } }
}
Fallback Off
}
