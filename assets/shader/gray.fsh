// Locked pictures: luminance only, alpha kept.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;

void main() {
    vec4 texel = texture2D(u_texture, v_uv) * v_tint;
    float luma = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(luma), texel.a);
}
