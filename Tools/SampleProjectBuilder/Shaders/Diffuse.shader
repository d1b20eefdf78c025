// Lambert diffuse lighting of a tinted texture: on OpenGL ES 2.0 one forward base pass with a
// variant for a directional light and one for a point light, and an additive pass per further
// pixel light (a point light falls off to nothing at its range); on OpenGL ES 1.1 vertex lighting.
Shader "Diffuse" {
Properties {
	_Color ("Main Color", Color) = (1, 1, 1, 1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
}

SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 200
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" }
				Bind "vertex" vertex
				Bind "normal" normal
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main()
{
	highp vec3 worldNormal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
	highp float diffuse = max(0.0, dot(worldNormal, _WorldSpaceLightPos0.xyz));
	xlv_COLOR = glstate_lightmodel_ambient.xyz * 2.0 + _LightColor0.xyz * (diffuse * 2.0);
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main()
{
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * xlv_COLOR, albedo.w);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "POINT" }
				Bind "vertex" vertex
				Bind "normal" normal
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightPositionRange;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main()
{
	highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
	highp vec3 worldNormal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - worldPos;
	highp float range = _LightPositionRange.w;
	highp float atten = 1.0 / (1.0 + dot(toLight, toLight) * range * range);
	highp float diffuse = max(0.0, dot(worldNormal, normalize(toLight))) * atten;
	xlv_COLOR = glstate_lightmodel_ambient.xyz * 2.0 + _LightColor0.xyz * (diffuse * 2.0);
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main()
{
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * xlv_COLOR, albedo.w);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "POINT" }
				"!!GLES"
			}
		}
	}
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardAdd" }
		ZWrite Off
		Blend One One
		Program "vp" {
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" }
				Bind "vertex" vertex
				Bind "normal" normal
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform lowp vec4 _LightColor0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	highp float atten = 1.0;
	highp vec3 direction = _WorldSpaceLightPos0.xyz;
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), direction)) * atten;
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * _LightColor0.xyz * (diffuse * 2.0), 0.0);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "POINT" }
				Bind "vertex" vertex
				Bind "normal" normal
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform lowp vec4 _LightColor0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS;
	highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
	highp float atten = clamp(1.0 - dot(lightCoord, lightCoord), 0.0, 1.0);
	highp vec3 direction = normalize(toLight);
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), direction)) * atten;
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * _LightColor0.xyz * (diffuse * 2.0), 0.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "POINT" }
				"!!GLES"
			}
		}
	}
}

SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 200
	Pass {
		Tags { "LightMode" = "Vertex" }
		Material {
			Diffuse [_Color]
			Ambient [_Color]
		}
		Lighting On
		SetTexture [_MainTex] { combine texture * primary Double, texture * primary }
	}
}

Fallback "VertexLit"
}
