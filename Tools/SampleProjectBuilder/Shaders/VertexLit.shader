// Per-vertex lighting by up to four lights with a specular term: on OpenGL ES 2.0 one vertex-lit
// pass, on OpenGL ES 1.1 the fixed-function lights.
Shader "VertexLit" {
Properties {
	_Color ("Main Color", Color) = (1, 1, 1, 1)
	_SpecColor ("Spec Color", Color) = (1, 1, 1, 1)
	_Emission ("Emissive Color", Color) = (0, 0, 0, 0)
	_Shininess ("Shininess", Range (0.01, 1)) = 0.7
	_MainTex ("Base (RGB)", 2D) = "white" {}
}

SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 100
	Pass {
		Tags { "LightMode" = "Vertex" }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
				Bind "normal" normal
				Bind "texcoord" texcoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 tarne_LightPosition0;
uniform highp vec4 tarne_LightPosition1;
uniform highp vec4 tarne_LightPosition2;
uniform highp vec4 tarne_LightPosition3;
uniform lowp vec4 tarne_LightColor0;
uniform lowp vec4 tarne_LightColor1;
uniform lowp vec4 tarne_LightColor2;
uniform lowp vec4 tarne_LightColor3;
uniform highp vec4 tarne_LightAtten0;
uniform highp vec4 tarne_LightAtten1;
uniform highp vec4 tarne_LightAtten2;
uniform highp vec4 tarne_LightAtten3;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
uniform lowp vec4 _SpecColor;
uniform lowp vec4 _Emission;
uniform highp float _Shininess;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec4 xlv_COLOR;
varying lowp vec3 xlv_SPECULAR;
highp vec3 viewPos;
highp vec3 viewNormal;
highp vec3 specular;
lowp vec3 Light(highp vec4 position, lowp vec4 color, highp vec4 atten)
{
	highp vec3 toLight = position.xyz - viewPos * position.w;
	highp float distanceSquared = dot(toLight, toLight);
	highp vec3 direction = toLight * inversesqrt(max(distanceSquared, 0.000001));
	highp float attenuation = 1.0 / (1.0 + distanceSquared * atten.z);
	highp float diffuse = max(0.0, dot(viewNormal, direction));
	highp vec3 halfway = normalize(direction - normalize(viewPos));
	specular += color.xyz * (pow(max(0.0, dot(viewNormal, halfway)), _Shininess * 128.0) * attenuation);
	return color.xyz * (diffuse * attenuation);
}
void main()
{
	viewPos = (glstate_matrix_modelview0 * _glesVertex).xyz;
	viewNormal = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
	specular = vec3(0.0);
	lowp vec3 lighting = glstate_lightmodel_ambient.xyz;
	lighting += Light(tarne_LightPosition0, tarne_LightColor0, tarne_LightAtten0);
	lighting += Light(tarne_LightPosition1, tarne_LightColor1, tarne_LightAtten1);
	lighting += Light(tarne_LightPosition2, tarne_LightColor2, tarne_LightAtten2);
	lighting += Light(tarne_LightPosition3, tarne_LightColor3, tarne_LightAtten3);
	xlv_COLOR = vec4(lighting * _Color.xyz + _Emission.xyz, _Color.w);
	xlv_SPECULAR = specular * _SpecColor.xyz;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec4 xlv_COLOR;
varying lowp vec3 xlv_SPECULAR;
void main()
{
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0);
	gl_FragData[0] = vec4(albedo.xyz * xlv_COLOR.xyz * 2.0 + xlv_SPECULAR, albedo.w * xlv_COLOR.w);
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

SubShader {
	Tags { "RenderType" = "Opaque" }
	LOD 100
	Pass {
		Tags { "LightMode" = "Vertex" }
		Material {
			Diffuse [_Color]
			Ambient [_Color]
			Shininess [_Shininess]
			Specular [_SpecColor]
			Emission [_Emission]
		}
		Lighting On
		SeparateSpecular On
		SetTexture [_MainTex] {
			constantColor [_Color]
			combine texture * primary Double, texture * constant
		}
	}
}
}
