// GLSL bodies of the renderer's programs, in the common subset of GLSL 3.30 and GLSL ES 3.00 (the
// version line is added by GlProgram). Colours are authored and lit in display (gamma) space, as
// on the phones the game targets.
#pragma once

namespace mischief::shaders {

// Attributes 0 and 1 come from the mesh; 2 to 10 describe the instance, with the matrices split
// into columns because an attribute holds at most four floats. Normals use their own matrix, since
// the model matrix would tilt them under uneven scale. Only the shadow lookup is pushed along the
// normal by uNormalOffset, which keeps a lit face from shadowing itself; gl_Position uses the
// unshifted point, so the shape does not grow.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadowPos;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vWorldPos = world.xyz;
    vNormal = n;
    vColor = iColor;
    vEmission = iEmission;
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Shadow bias grows as light grazes the face: ndl 1 gives 0.0008, ndl 0.2 gives 0.0028. Shadows
// fade over the outer sixteenth of the map, so at p.x = 0.03125 half of uShadowStrength remains
// and no hard border shows. For local lights, uLightPos.w is the range, and at half of it
// attenuation is 0.25. uLightColor.w and uLightDir.w are the outer and inner cone cosines; the
// outer must stay below the inner for smoothstep to be defined, and a value of -1.5 or less, which
// no cosine reaches, skips the cone. Lights past the eighth are ignored.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPos;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;

float shadowAt(float ndl) {
    if (uShadowMode == 0 || ndl <= 0.0) return 1.0;  // faces turned away are unlit anyway
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - (0.0008 + 0.0025 * (1.0 - ndl));
    float s;
    if (uShadowMode == 1) {
        s = texture(uShadowMap, vec3(p.xy, z));
    } else {
        // Four bilinear comparisons a texel and a half apart: a 4x4 soft edge for four fetches.
        vec2 o = uShadowTexel * 1.5;
        s = (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
             texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z))) * 0.25;
    }
    vec2 e = min(p.xy, 1.0 - p.xy);
    float edge = clamp(min(e.x, e.y) * 16.0, 0.0, 1.0);
    return mix(1.0, s, uShadowStrength * edge);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float ndl = max(dot(n, uSunDir), 0.0);
    float sh = vEmission.a > 0.5 ? shadowAt(ndl) : 1.0;
    vec3 hemi = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // A little wrap keeps the unlit side from going flat; the rim reads silhouettes against the sky.
    float wrap = max((dot(n, uSunDir) + 0.25) / 1.25, 0.0);
    vec3 light = hemi + uSunColor * (ndl * sh * 0.9 + wrap * 0.12);
    float spec = pow(max(dot(n, normalize(uSunDir + v)), 0.0), 40.0) * 0.22 * ndl * sh;
    vec3 specular = uSunColor * spec;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 d = uLightPos[i].xyz - vWorldPos;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float att = clamp(1.0 - dist / max(uLightPos[i].w, 1e-3), 0.0, 1.0);
        att *= att;
        if (uLightColor[i].w > -1.5) att *= smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, uLightDir[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 color = vColor.rgb * light + specular + uAmbientSky * rim + vEmission.rgb;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((length(uCameraPos - vWorldPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(color, vColor.a);
}
)";

// The attribute locations match kLitVertex, so the same mesh and instance layout can feed both
// programs; location 1 is left out because depth needs no normal. The brackets take the vertex to
// world space first, which costs two matrix-vector products instead of a full matrix product per
// vertex.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// The depth that shadowAt() later compares against comes from gl_Position, so the colour written
// here is a constant that carries no information.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Builds one triangle covering the whole view from gl_VertexID alone, so no vertex buffer is read:
// ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3). The draw must therefore be three vertices
// starting at 0. With z equal to w the depth is exactly 1, the far plane, so against a depth
// buffer cleared to 1 a strict less-than test would reject the sky.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the difference of the pixel's unprojected far and near points, which cancels the
// camera's position. Height picks the gradient: dir.y = 0.25 is about 47% of the way from horizon
// to top, and -0.25 about 62% of the way to ground. uRotation, in degrees, turns only the clouds;
// the sun stays on uSunDir so that it agrees with the lighting. The 0.12 added to h keeps cloud
// coordinates finite at the horizon, where the smoothstep on h also fades the clouds out. The two
// powers of sd make the sun's disc and its wide glow.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uRotation;
uniform float uExposure;
// Arithmetic hash (no sin): cheaper on software rasterisers and stable across GPUs.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float h = dir.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.55))
                        : mix(uHorizon, uGround, pow(clamp(-h, 0.0, 1.0), 0.35));
    float r = radians(uRotation);
    float cs = cos(r);
    float sn = sin(r);
    vec3 d = vec3(cs * dir.x - sn * dir.z, dir.y, sn * dir.x + cs * dir.z);
    if (h > 0.0) {
        vec2 uv = d.xz / (h + 0.12) * 1.4;
        float c = noise(uv) * 0.65 + noise(uv * 2.3 + 7.0) * 0.35;
        c = smoothstep(0.52, 0.8, c) * smoothstep(0.0, 0.3, h);
        col = mix(col, vec3(1.0), c * 0.6);
    }
    float sd = max(dot(dir, uSunDir), 0.0);
    col += uSunColor * (pow(sd, 900.0) * 1.2 + pow(sd, 10.0) * 0.1);
    fragColor = vec4(col * uExposure, 1.0);
}
)";

// Particles, lines and world sprites: unlit, textured, fogged, blended.
inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Alpha under 0.003 is less than one step of an 8-bit channel, so discarding it loses nothing
// visible. uAdditive has to agree with the blend state of the draw: an additive sprite fades
// towards black with distance, because adding the fog colour would brighten what lies behind it.
// With fog from 40 to 250, a point 145 away has f = 0.5, so an additive colour is halved and any
// other is mixed half and half with fog. Alpha is left alone in both cases.
inline constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uAdditive;
void main() {
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    if (c.a < 0.003) discard;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((length(uCameraPos - vWorldPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        if (uAdditive == 1) c.rgb *= 1.0 - f;
        else c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// Screen-space quads of the retained UI, in pixels with the origin at the bottom left.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uScale / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// V is flipped as in kUnlitFragment, so the first row of pixels uploaded appears at v = 1, the top
// of an upright quad. Colour is not multiplied by alpha here; the blend function has to do that.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor; }
)";

}  // namespace mischief::shaders
