// Plain textured and tinted sprite.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;

void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_tint;
}
