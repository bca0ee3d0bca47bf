// Hit flash: the sprite's texels pushed towards white by u_flash (0 to 1).
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;
uniform float u_flash;

void main() {
    vec4 texel = texture2D(u_texture, v_uv) * v_tint;
    gl_FragColor = vec4(mix(texel.rgb, vec3(texel.a), clamp(u_flash, 0.0, 1.0)), texel.a);
}
