// Outline: transparent texels next to opaque ones take the outline colour. u_texelSize is the
// size of one texel of the drawn texture (the renderer sets it).
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;

const vec4 kOutlineColor = vec4(1.0, 0.85, 0.2, 1.0);

void main() {
    vec4 texel = texture2D(u_texture, v_uv) * v_tint;
    float around = texture2D(u_texture, v_uv + vec2(u_texelSize.x, 0.0)).a
                 + texture2D(u_texture, v_uv - vec2(u_texelSize.x, 0.0)).a
                 + texture2D(u_texture, v_uv + vec2(0.0, u_texelSize.y)).a
                 + texture2D(u_texture, v_uv - vec2(0.0, u_texelSize.y)).a;
    float edge = clamp(around, 0.0, 1.0) * (1.0 - texel.a);
    gl_FragColor = mix(texel, kOutlineColor, edge);
}
