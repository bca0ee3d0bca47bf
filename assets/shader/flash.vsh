// Skeleton sprites: passes position, texture coordinate and tint through.
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_uv;
varying vec4 v_tint;

void main() {
    gl_Position = u_mvp * a_position;
    v_uv = a_texCoord;
    v_tint = a_color;
}
