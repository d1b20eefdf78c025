// Copies a texture as it is: the full-screen blits of image effects and render-texture copies.
Shader "Hidden/BlitCopy" {
Properties {
	_MainTex ("Texture", any) = "" {}
}

SubShader {
	Pass {
		ZTest Always Cull Off ZWrite Off
		Fog { Mode Off }
		SetTexture [_MainTex] { combine texture }
	}
}

Fallback Off
}
