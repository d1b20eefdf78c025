// Softens collected screen-space shadows: the shadow in red, the eye depth over the far plane in
// green. Eight taps at _BlurOffsets0 to _BlurOffsets7 (texture-space offsets) about each pixel.
Shader "Hidden/Shadow-ScreenBlur" {
Properties {
	_MainTex ("Screen shadows", 2D) = "white" {}
}

SubShader {
	Pass {
		ZTest Always Cull Off ZWrite Off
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
varying highp vec2 xlv_TEXCOORD0;
void main()
{
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
uniform highp vec4 tarne_ShadowBlurParams;
varying highp vec2 xlv_TEXCOORD0;
// A tap counts when its depth lies within tarne_ShadowBlurParams.x (0.2 m over the far plane) of
// the centre's, so that shadows do not bleed across silhouettes.
void Tap(highp vec4 centre, highp vec2 uv, inout highp float sum, inout highp float weight)
{
	highp vec4 s = texture2D(_MainTex, uv);
	highp float w = abs(s.g - centre.g) < tarne_ShadowBlurParams.x ? 1.0 : 0.0;
	sum += s.r * w;
	weight += w;
}
void main()
{
	highp vec4 centre = texture2D(_MainTex, xlv_TEXCOORD0);
	// Narrower with distance: tarne_ShadowBlurParams.y over .x is 20 times the softness fade.
	highp float scale = 1.0 / (1.0 + centre.g * tarne_ShadowBlurParams.y / tarne_ShadowBlurParams.x * 0.2);
	highp float sum = centre.r;
	highp float weight = 1.0;
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets0.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets1.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets2.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets3.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets4.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets5.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets6.xy * scale, sum, weight);
	Tap(centre, xlv_TEXCOORD0 + _BlurOffsets7.xy * scale, sum, weight);
	gl_FragData[0] = vec4(sum / weight, centre.gba);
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
// Devices without programs collect no screen shadows; a copy keeps the shader loadable there.
SubShader {
	Pass {
		ZTest Always Cull Off ZWrite Off
		Fog { Mode Off }
		SetTexture [_MainTex] { combine texture }
	}
}
Fallback Off
}
