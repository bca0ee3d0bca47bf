// Paused battle snapshot: a tent-weighted blur of sampleNum x sampleNum texels spread over
// blurRadius pixels either side; resolution is the picture's size in pixels.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

void main() {
    if (blurRadius <= 0.0 || sampleNum < 2.0 || resolution.x <= 0.0 || resolution.y <= 0.0) {
        gl_FragColor = texture2D(u_texture, v_uv) * v_tint;
        return;
    }
    vec2 pixel = 1.0 / resolution;
    float stride = 2.0 * blurRadius / (sampleNum - 1.0);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (float(i) >= sampleNum) break;
        float x = -blurRadius + float(i) * stride;
        for (int j = 0; j < 16; ++j) {
            if (float(j) >= sampleNum) break;
            float y = -blurRadius + float(j) * stride;
            float weight = (blurRadius + 1.0 - abs(x)) * (blurRadius + 1.0 - abs(y));
            sum += texture2D(u_texture, v_uv + vec2(x, y) * pixel) * weight;
            total += weight;
        }
    }
    gl_FragColor = (sum / total) * v_tint;
}
