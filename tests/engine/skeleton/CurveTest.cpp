/*
 * Compares Curve with an independent solution in double precision, then checks the simple curve
 * types and the limits. A Bezier curve here maps a time fraction to a value fraction through a
 * hidden parameter, so the reference first finds the parameter for the time and then evaluates the
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Animation.h"

using eng::skel::Curve;

namespace {
// The value fraction at time fraction t, solving the curve in double precision.
double exactBezier(double cx1, double cy1, double cx2, double cy2, double t) {
    // The end points are 0 and 1, so the first term drops out and the last has no factor. For s =
    // 0.5 with 0.25 and 0.75 the result is 0.09375 + 0.28125 + 0.125 = 0.5.
    auto bez = [](double s, double p1, double p2) {
        const double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // With both handles in 0 to 1, time never runs backwards along the curve, which the halving
    // below needs to find a single answer.
    cx1 = std::clamp(cx1, 0.0, 1.0);
    cx2 = std::clamp(cx2, 0.0, 1.0);
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double s = 0.5 * (lo + hi);
        (bez(s, cx1, cx2) < t ? lo : hi) = s;
    }
    return bez(0.5 * (lo + hi), cy1, cy2);
}
}  // namespace

TEST(Curve, BezierTablesGiveTheSolvedCurve) {
    struct Case {
        float cx1, cy1, cx2, cy2;
        const char* what;
        double tolerance = 1e-5;
    };
    const Case cases[] = {
        {0.25f, 0, 0.75f, 1, "ease in and out"},
        {0.5f, 0, 0.5f, 1, "steep middle"},
        {0, 0, 1, 1, "time at rest at both ends"},
        // Where time rests, float time places the parameter only to about the cube root of its
        // precision (solving by halving in float was 2.5e-3 off here).
        {1, 0, 0, 1, "time at rest in the middle", 5e-4},
        {0, 1, 1, 0, "value at rest in the middle"},
        {0.1f, -0.4f, 0.3f, 1.6f, "overshoots"},
        {0.9f, 0.1f, 0.95f, 0.2f, "late rise"},
        {-0.5f, 0, 1.5f, 1, "handles outside the square are clamped in time"},
        {0.33f, 0.33f, 0.67f, 0.67f, "straight"},
    };
    for (const Case& c : cases) {
        const Curve curve = Curve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
        double worst = 0;
        for (int i = 0; i <= 4000; ++i) {
            const float t = static_cast<float>(i) / 4000;
            // Both sides get the same float t, so rounding the sample time does not count as an
            // error of the curve.
            worst = std::max(worst, std::fabs(curve.apply(t) - exactBezier(c.cx1, c.cy1, c.cx2, c.cy2, t)));
        }
        EXPECT_LT(worst, c.tolerance) << c.what;
    }
}

// Times outside 0 to 1 give the nearest end value. The stepped curve is left out of the loop; it
// is checked only for still holding 0 at 0.99.
TEST(Curve, LinearSteppedAndTheEnds) {
    const Curve linear, stepped = Curve::stepped(), bezier = Curve::bezier(0.25f, 0, 0.75f, 1);
    EXPECT_EQ(linear.type(), Curve::Linear);
    EXPECT_FLOAT_EQ(linear.apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(stepped.apply(0.99f), 0);
    for (const Curve* c : {&linear, &bezier}) {
        EXPECT_FLOAT_EQ(c->apply(-1), 0);
        EXPECT_FLOAT_EQ(c->apply(0), 0);
        EXPECT_FLOAT_EQ(c->apply(1), 1);
        EXPECT_FLOAT_EQ(c->apply(2), 1);
    }
}
