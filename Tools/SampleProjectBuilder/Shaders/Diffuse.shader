// Lambert diffuse lighting of a tinted texture: on OpenGL ES 2.0 one forward base pass with a
// variant for a directional light and one for a point light, and an additive pass per further
// pixel light (a point light falls off to nothing at its range, a spot light too and only inside its
// cone); on OpenGL ES 1.1 vertex lighting.
// Shadows on OpenGL ES 2.0: the directional base light's "screen" variants read the shadow map
// through _World2Shadow (these devices collect no screen texture); a spot light's from its depth
// map, a point light's from a cube map of distance over range in four colour bytes. The caster
// pass writes depth pushed back by the light's bias, or that distance.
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
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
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
uniform highp mat4 _World2Shadow;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
varying lowp vec3 xlv_LIGHT;
varying highp vec4 xlv_SHADOWCOORD;
void main()
{
	highp vec4 worldPos = _Object2World * _glesVertex;
	highp vec3 worldNormal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
	highp float diffuse = max(0.0, dot(worldNormal, _WorldSpaceLightPos0.xyz));
	xlv_COLOR = glstate_lightmodel_ambient.xyz * 2.0;
	xlv_LIGHT = _LightColor0.xyz * (diffuse * 2.0);
	xlv_SHADOWCOORD = _World2Shadow * worldPos;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _ShadowMapTexture;
uniform lowp vec4 _Color;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
varying lowp vec3 xlv_LIGHT;
varying highp vec4 xlv_SHADOWCOORD;
void main()
{
	lowp float lit = texture2D(_ShadowMapTexture, xlv_SHADOWCOORD.xy).x < xlv_SHADOWCOORD.z ? 0.0 : 1.0;
	lowp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * (xlv_COLOR + xlv_LIGHT * shadow), albedo.w);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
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
uniform highp mat4 _World2Shadow;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
varying lowp vec3 xlv_LIGHT;
varying highp vec4 xlv_SHADOWCOORD;
void main()
{
	highp vec4 worldPos = _Object2World * _glesVertex;
	highp vec3 worldNormal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
	highp float diffuse = max(0.0, dot(worldNormal, _WorldSpaceLightPos0.xyz));
	xlv_COLOR = glstate_lightmodel_ambient.xyz * 2.0;
	xlv_LIGHT = _LightColor0.xyz * (diffuse * 2.0);
	xlv_SHADOWCOORD = _World2Shadow * worldPos;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
uniform sampler2D _MainTex;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform lowp vec4 _Color;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
varying lowp vec3 xlv_LIGHT;
varying highp vec4 xlv_SHADOWCOORD;
void main()
{
	lowp float lit = shadow2DEXT(_ShadowMapTexture, xlv_SHADOWCOORD.xyz);
	lowp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * (xlv_COLOR + xlv_LIGHT * shadow), albedo.w);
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
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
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
			SubProgram "gles " {
				Keywords { "SPOT" }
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
// Inside the cone (the cookie disc of radius 0.5 about the axis), falling off with distance over
// range as a point light does.
highp float SpotAttenuation(highp vec3 worldPos)
{
	highp vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
	highp float cone = lightCoord.w > 0.0 ? step(length(lightCoord.xy / lightCoord.w), 0.5) : 0.0;
	return cone * clamp(1.0 - dot(lightCoord.xyz, lightCoord.xyz), 0.0, 1.0);
}
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	highp vec3 direction = normalize(_WorldSpaceLightPos0.xyz - xlv_WORLDPOS);
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), direction)) * SpotAttenuation(xlv_WORLDPOS);
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * _LightColor0.xyz * (diffuse * 2.0), 0.0);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "SPOT" "SHADOWS_DEPTH" }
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
uniform highp sampler2D _ShadowMapTexture;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
// Inside the cone (the cookie disc of radius 0.5 about the axis), falling off with distance over
// range as a point light does.
highp float SpotAttenuation(highp vec3 worldPos)
{
	highp vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
	highp float cone = lightCoord.w > 0.0 ? step(length(lightCoord.xy / lightCoord.w), 0.5) : 0.0;
	return cone * clamp(1.0 - dot(lightCoord.xyz, lightCoord.xyz), 0.0, 1.0);
}
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	highp vec4 shadowCoord = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
	highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
	lowp float lit = texture2D(_ShadowMapTexture, coord.xy).x < coord.z ? 0.0 : 1.0;
	lowp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	highp vec3 direction = normalize(_WorldSpaceLightPos0.xyz - xlv_WORLDPOS);
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), direction)) * SpotAttenuation(xlv_WORLDPOS) * shadow;
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * _LightColor0.xyz * (diffuse * 2.0), 0.0);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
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
#extension GL_EXT_shadow_samplers : require
uniform sampler2D _MainTex;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
// Inside the cone (the cookie disc of radius 0.5 about the axis), falling off with distance over
// range as a point light does.
highp float SpotAttenuation(highp vec3 worldPos)
{
	highp vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
	highp float cone = lightCoord.w > 0.0 ? step(length(lightCoord.xy / lightCoord.w), 0.5) : 0.0;
	return cone * clamp(1.0 - dot(lightCoord.xyz, lightCoord.xyz), 0.0, 1.0);
}
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLDPOS;
varying highp vec3 xlv_NORMAL;
void main()
{
	highp vec4 shadowCoord = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
	highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
	lowp float lit = shadow2DEXT(_ShadowMapTexture, coord);
	lowp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	highp vec3 direction = normalize(_WorldSpaceLightPos0.xyz - xlv_WORLDPOS);
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), direction)) * SpotAttenuation(xlv_WORLDPOS) * shadow;
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragData[0] = vec4(albedo.xyz * _LightColor0.xyz * (diffuse * 2.0), 0.0);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "POINT" "SHADOWS_CUBE" }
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
uniform highp samplerCube _ShadowMapTexture;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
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
	highp vec3 fromLight = xlv_WORLDPOS - _LightPositionRange.xyz;
	highp float stored = dot(textureCube(_ShadowMapTexture, fromLight), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
	lowp float lit = length(fromLight) * _LightPositionRange.w * 0.97 > stored ? 0.0 : 1.0;
	lowp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	highp float diffuse = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight))) * atten * shadow;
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
			SubProgram "gles " {
				Keywords { "SPOT" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "SPOT" "SHADOWS_DEPTH" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "POINT" "SHADOWS_CUBE" }
				"!!GLES"
			}
		}
	}
	Pass {
		Name "SHADOWCASTER"
		Tags { "LightMode" = "ShadowCaster" }
		Program "vp" {
			SubProgram "gles " {
				Keywords { "SHADOWS_DEPTH" }
				Bind "vertex" vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 tarne_LightShadowBias;
void main()
{
	highp vec4 position = glstate_matrix_mvp * _glesVertex;
	position.z += tarne_LightShadowBias.x;
	gl_Position = position;
}
#endif
#ifdef FRAGMENT
void main()
{
	gl_FragData[0] = vec4(0.0);
}
#endif
"
			}
			SubProgram "gles " {
				Keywords { "SHADOWS_CUBE" }
				Bind "vertex" vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_FROMLIGHT;
uniform highp vec4 _LightPositionRange;
void main()
{
	xlv_FROMLIGHT = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
varying highp vec3 xlv_FROMLIGHT;
void main()
{
	// Distance over range, below 1, in the four bytes of the colour.
	highp float d = min(length(xlv_FROMLIGHT) * _LightPositionRange.w, 0.999);
	highp vec4 bytes = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * d);
	gl_FragData[0] = bytes - bytes.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " {
				Keywords { "SHADOWS_DEPTH" }
				"!!GLES"
			}
			SubProgram "gles " {
				Keywords { "SHADOWS_CUBE" }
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
