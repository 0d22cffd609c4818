#include "engine/ui/FillGeometry.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

void addRect(std::vector<Vec2>& out, const Vec2& lo, const Vec2& hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

/// Where the ray from the centre at `degrees` past the origin direction leaves the square
/// [-1, 1]^2.
Vec2 squareEdge(const Vec2& originDir, float degrees, bool clockwise) {
    float a = (clockwise ? degrees : -degrees) * math::kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    // Clockwise on a +Y-up screen: (x, y) turns to (x c + y s, -x s + y c).
    Vec2  d(originDir.x * c + originDir.y * s, -originDir.x * s + originDir.y * c);
    float reach = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * reach;
}

} // namespace

std::vector<Vec2> fillTriangles(const UiRect& r, FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<Vec2> out;
    amount = math::clamp01(amount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return out;
    switch (method) {
    case FillMethod::Horizontal: {
        float w = r.w * amount;
        float x = origin == kOriginRightOrTop ? r.x + r.w - w : r.x;
        addRect(out, {x, r.y}, {x + w, r.y + r.h});
        break;
    }
    case FillMethod::Vertical: {
        float h = r.h * amount;
        float y = origin == kOriginRightOrTop ? r.y + r.h - h : r.y;
        addRect(out, {r.x, y}, {r.x + r.w, y + h});
        break;
    }
    case FillMethod::Radial360: {
        static const Vec2 kOrigins[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        Vec2  dir = kOrigins[std::clamp(origin, 0, 3)];
        float end = amount * 360.0f;
        // The sweep's outline: its start, every corner it passes (corners sit at 45 + 90k
        // degrees from any side's middle), and its end.
        std::vector<Vec2> rim{squareEdge(dir, 0, clockwise)};
        for (float corner = 45; corner < end; corner += 90) rim.push_back(squareEdge(dir, corner, clockwise));
        rim.push_back(squareEdge(dir, end, clockwise));
        Vec2 centre = r.center(), half = r.size() * 0.5f;
        for (size_t i = 0; i + 1 < rim.size(); ++i)
            out.insert(out.end(), {centre, centre + rim[i] * half, centre + rim[i + 1] * half});
        break;
    }
    }
    return out;
}

} // namespace engine::ui
