// Paused battle snapshot: a small box blur over u_texelSize steps.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;

void main() {
    vec4 sum = vec4(0.0);
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            sum += texture2D(u_texture, v_uv + vec2(float(dx), float(dy)) * u_texelSize);
        }
    }
    gl_FragColor = (sum / 25.0) * v_tint;
}
