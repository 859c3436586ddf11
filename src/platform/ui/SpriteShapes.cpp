// Procedural sprites: each shape is an inside test in a [-1,1] square (y up) returning coverage
// and a brightness, sampled 4x4 per pixel for smooth edges. Only pixels on an edge need that: one
// sample per pixel finds them first, since no shape has detail finer than a pixel.
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mischief {

namespace {

// Draws named shapes into new textures, each shape being a function from a point to a Sample.
// generate() looks the name up in table(), and render() samples the function and writes brightness
// to the colour channels and coverage to alpha. names() and indexOf() both follow the table's
// order, so an index from one fits the other, which SpriteShapeBakery's slots rely on. The
// bakery's worker and its callers may both get here at once; the shared tables are function-local
// statics, which C++ initializes once even then.
struct Sample {
    bool inside = false;
    float brightness = 1;
};
using ShapeFn = Sample (*)(Vec2);

// Even-odd test: a ray from `p` towards +x flips the result at each edge it crosses. Comparing
// with > at both ends counts a shared corner once and skips horizontal edges, whose height would
// be a zero divisor.
bool inPolygon(Vec2 p, std::initializer_list<Vec2> poly) {
    bool in = false;
    const Vec2* v = poly.begin();
    size_t n = poly.size();
    // `j` trails `i` and starts at the last corner, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    }
    return in;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // The clamp keeps the nearest point on the segment: for (0,0) to (2,0) and p (3,1), t goes
    // from 1.5 to 1 and the distance is about 1.41. The ends must differ, or the divisor is zero.
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

bool inRoundedBox(Vec2 p, Vec2 lo, Vec2 hi, float r) {
    // Shrinks the box by `r`; points within `r` of the smaller box form the rounded one. For
    // half-size 1 and r 0.75, h is 0.25, and the corner (1,1) is about 1.06 away, so it is cut
    // off. `r` must not exceed half the shorter side.
    Vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f - Vec2{r, r};
    Vec2 q = glm::abs(p - c) - h;
    return glm::length(glm::max(q, Vec2{0, 0})) + glm::min(glm::max(q.x, q.y), 0.f) <= r;
}

Sample in(bool b, float brightness = 1) {
    return {b, brightness};
}

// Brightness counts only inside the shape. A gradient such as Knob's therefore makes neighbours
// differ and sends them to the 4x4 sampling as well.
bool alike(Sample a, Sample b) {
    return a.inside == b.inside && (!a.inside || a.brightness == b.brightness);
}

std::shared_ptr<Sprite> render(const std::string& name, int size, ShapeFn shape, Vec4 border = {0, 0, 0, 0}) {
    // `x`, `y` in pixels from the top-left corner.
    auto sampleAt = [&](float x, float y) { return shape(Vec2{x / size * 2 - 1, 1 - y / size * 2}); };
    // Kept for the whole picture, so the neighbour test and the flat pixels need no further calls
    // to the shape.
    std::vector<Sample> centres(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            centres[static_cast<size_t>(y) * size + x] = sampleAt(x + 0.5f, y + 0.5f);
    // A pixel whose centre matches its neighbours' lies wholly inside or outside the shape; the
    // border pixels have no neighbour beyond, and shapes may reach the border.
    auto onEdge = [&](int x, int y) {
        if (x == 0 || y == 0 || x == size - 1 || y == size - 1) return true;
        const Sample c = centres[static_cast<size_t>(y) * size + x];
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, size - 1); ++ny)
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, size - 1); ++nx)
                if (!alike(c, centres[static_cast<size_t>(ny) * size + nx])) return true;
        return false;
    };

    auto tex = std::make_shared<Texture>(size, size, "sprite:" + name);
    auto& px = tex->mutablePixels();
    const int ss = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = 0, b = 1;
            if (!onEdge(x, y)) {
                const Sample c = centres[static_cast<size_t>(y) * size + x];
                a = c.inside ? 1.f : 0.f;
                // Outside pixels are white with zero alpha, so texture filtering does not mix a
                // dark fringe into the edge.
                b = c.inside ? c.brightness : 1.f;
            } else {
                float cover = 0, bright = 0;
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis,
                        // evenly spread around its centre.
                        const Sample s = sampleAt(x + (sx + 0.5f) / ss, y + (sy + 0.5f) / ss);
                        if (s.inside) {
                            cover += 1;
                            bright += s.brightness;
                        }
                    }
                // Six of 16 samples inside give 0.375, stored as alpha 96.
                a = cover / (ss * ss);
                // Averaged over the inside samples only, so the part outside does not darken the
                // edge; with none inside, the division is skipped.
                b = cover > 0 ? bright / cover : 1;
            }
            uint8_t* o = &px[(static_cast<size_t>(y) * size + x) * 4];
            // Adding 0.5 rounds to nearest where the cast would truncate: 0.85 * 255 = 216.75
            // becomes 217.
            o[0] = o[1] = o[2] = static_cast<uint8_t>(b * 255 + 0.5f);
            o[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    // Comes after the last pixel write, so the mark covers the finished picture.
    tex->markChanged();
    auto sprite = Sprite::whole(tex, name);
    sprite->border = border;
    return sprite;
}

// `shape` is a plain function pointer, so the lambdas in the table can't capture anything.
struct Entry {
    const char* name;
    int size;
    ShapeFn shape;
    Vec4 border{0, 0, 0, 0};
};

// An entry's place is its index for names() and indexOf(). Built once and never changed, so
// references to entries stay valid.
const std::vector<Entry>& table() {
    static const std::vector<Entry> entries = {
        {"White", 8, [](Vec2) { return in(true); }},
        // 64 px with 24 px corners, sliced so it stretches to any button.
        {"RoundedRect",
         64,
         [](Vec2 p) {
             // The square is 2 units for 64 pixels, so a radius of 0.75 is 24 pixels. The 26 pixel
             // border keeps the whole corner out of the stretched part.
             return in(inRoundedBox(p, {-1, -1}, {1, 1}, 0.75f));
         },
         {26, 26, 26, 26}},
        {"Circle", 128, [](Vec2 p) { return in(glm::length(p) <= 0.96f); }},
        {"Ring", 128,
         [](Vec2 p) {
             float r = glm::length(p);
             return in(r <= 0.96f && r >= 0.74f);
         }},
        {"Knob", 128,
         [](Vec2 p) {
             float r = glm::length(p);
             // A darker rim beyond 0.82; within it the face dims from 1 at the centre to about
             // 0.88.
             return in(r <= 0.96f, r > 0.82f ? 0.75f : 1.f - 0.15f * r);
         }},
        {"Triangle", 128,
         [](Vec2 p) {
             return in(inPolygon(p, {{-0.9f, -0.8f}, {0.9f, -0.8f}, {0, 0.85f}}));
         }},
        {"Arrow", 128,
         [](Vec2 p) {
             // The shaft runs to 0.15 while the head starts at 0.1; the overlap leaves no seam.
             bool shaft = p.x >= -0.9f && p.x <= 0.15f && std::abs(p.y) <= 0.22f;
             return in(shaft || inPolygon(p, {{0.1f, -0.65f}, {0.1f, 0.65f}, {0.95f, 0}}));
         }},
        {"CheckMark", 128,
         [](Vec2 p) {
             // Two strokes with rounded ends, each 0.32 thick, share the point (-0.25, -0.5),
             // which rounds the joint.
             return in(segmentDistance(p, {-0.75f, 0.0f}, {-0.25f, -0.5f}) <= 0.16f ||
                       segmentDistance(p, {-0.25f, -0.5f}, {0.75f, 0.6f}) <= 0.16f);
         }},
        {"Lock", 128,
         [](Vec2 p) {
             bool body = inRoundedBox(p, {-0.7f, -0.92f}, {0.7f, 0.12f}, 0.14f);
             // Centred on the body's top edge at 0.12, so the half ring above it meets the body.
             float r = glm::length(p - Vec2{0, 0.12f});
             bool shackle = p.y >= 0.12f && r >= 0.33f && r <= 0.53f;
             bool keyhole = glm::length(p - Vec2{0, -0.3f}) <= 0.14f ||
                            (std::abs(p.x) <= 0.06f && p.y <= -0.3f && p.y >= -0.62f);
             // The keyhole is cut from the body alone; the shackle is added afterwards.
             return in((body && !keyhole) || shackle);
         }},
        {"Star", 128,
         [](Vec2 p) {
             // Static because the shape is called for every sample, and the corners need working
             // out only once.
             static const std::vector<Vec2> pts = [] {
                 std::vector<Vec2> v;
                 for (int i = 0; i < 10; ++i) {
                     // Ten corners 36 degrees apart alternate between radius 0.97 and 0.4,
                     // starting with the tip at 90 degrees, which the shift down puts at (0,
                     // 0.91).
                     float a = kDegToRad * (90 + 36 * i), r = i % 2 ? 0.4f : 0.97f;
                     v.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
                 }
                 return v;
             }();
             bool inside = false;
             // The same crossing test as inPolygon(), which takes only an initializer list and not
             // this vector.
             for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                 if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                     p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                     inside = !inside;
             return in(inside);
         }},
        {"Coin", 128,
         [](Vec2 p) {
             float r = glm::length(p);
             // A darker band between 0.68 and 0.78 draws an inner ring on a disc that is otherwise
             // full white.
             return in(r <= 0.96f, r >= 0.68f && r <= 0.78f ? 0.65f : 1.f);
         }},
        {"Diamond", 128,
         [](Vec2 p) {
             bool gem =
                 inPolygon(p, {{-0.92f, 0.3f}, {-0.5f, 0.75f}, {0.5f, 0.75f}, {0.92f, 0.3f}, {0, -0.92f}});
             // The part above the widest line, y 0.3, is darker, which sets it off from the point
             // below.
             return in(gem, p.y > 0.3f ? 0.85f : 1.f);
         }},
        {"Heart", 128,
         [](Vec2 p) {
             bool lobes =
                 glm::length(p - Vec2{-0.45f, 0.32f}) <= 0.5f || glm::length(p - Vec2{0.45f, 0.32f}) <= 0.5f;
             // The triangle overlaps both discs, filling the space between them and drawing the
             // lower tip.
             return in(lobes || inPolygon(p, {{-0.93f, 0.2f}, {0.93f, 0.2f}, {0, -0.9f}}));
         }},
        {"Pause", 128,
         [](Vec2 p) {
             bool bars =
                 std::abs(p.y) <= 0.75f && ((p.x >= -0.6f && p.x <= -0.15f) || (p.x >= 0.15f && p.x <= 0.6f));
             return in(bars);
         }},
        {"Play", 128,
         [](Vec2 p) {
             return in(inPolygon(p, {{-0.55f, -0.8f}, {-0.55f, 0.8f}, {0.8f, 0}}));
         }},
        {"Back", 128,
         [](Vec2 p) {
             return in(segmentDistance(p, {0.4f, 0.7f}, {-0.35f, 0}) <= 0.17f ||
                       segmentDistance(p, {-0.35f, 0}, {0.4f, -0.7f}) <= 0.17f);
         }},
        {"Gear", 128,
         [](Vec2 p) {
             float r = glm::length(p);
             // atan2 gives -0.5 to 0.5 turns; adding 1 makes it positive and 8 is the number of
             // teeth. The first half of each eighth is tooth: 0 degrees gives 8.0 and radius 0.96,
             // 30 degrees gives about 8.67 and radius 0.74.
             float turns = (std::atan2(p.y, p.x) / (2 * 3.14159265f) + 1) * 8;
             float outer = turns - std::floor(turns) < 0.5f ? 0.96f : 0.74f;
             return in(r <= outer && r >= 0.28f);
         }},
    };
    return entries;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // may hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::vector<std::string>& SpriteShapes::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& e : table()) v.push_back(e.name);
        return v;
    }();
    return n;
}

// Ignores case: "circle" and "CIRCLE" both give 2. An unknown name gives -1, which callers must
// check before indexing.
int SpriteShapes::indexOf(std::string_view name) {
    const auto& entries = table();
    for (size_t i = 0; i < entries.size(); ++i)
        if (equalsIgnoreCase(entries[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Draws a new sprite on each call and caches nothing. The sprite carries the table's spelling, so
// asking for "circle" returns one named "Circle"; an unknown name returns nullptr.
std::shared_ptr<Sprite> SpriteShapes::generate(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) return nullptr;
    const auto& e = table()[static_cast<size_t>(i)];
    return render(e.name, e.size, e.shape, e.border);
}

}  // namespace mischief
