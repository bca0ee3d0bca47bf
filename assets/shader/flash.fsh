// Iron body: the sprite's texels pushed halfway towards white, alpha kept.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;

const float kFlash = 0.5;

void main() {
    vec4 texel = texture2D(u_texture, v_uv) * v_tint;
    gl_FragColor = vec4(mix(texel.rgb, vec3(texel.a), kFlash), texel.a);
}
