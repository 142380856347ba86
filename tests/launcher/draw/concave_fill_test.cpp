/*
 * Checks TriangulatePolygon's index output through signed areas. Every triangle must turn the
 * polygon's way, and the triangle areas must add up to the polygon's area. The cases are a U shape
 * in both windings, a star with a repeated point and a closing point, and inputs with too few
 * distinct points.
 */
#include "launcher/draw/concave_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vyr::launcher {
namespace {

// Twice the signed area of triangle abc; its sign gives the turn direction.
float Twice(const ImVec2& a, const ImVec2& b, const ImVec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum: twice the polygon's signed area, whose sign gives its winding.
float TwicePolygonArea(const std::vector<ImVec2>& p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const ImVec2& a = p[i];
    const ImVec2& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// Every triangle turns the polygon's way and together they cover exactly its area: a
// triangle cut across a notch would turn the other way or add area.
void ExpectExactCover(const std::vector<ImVec2>& polygon) {
  const std::vector<int> t = TriangulatePolygon(polygon);
  ASSERT_EQ(t.size() % 3, 0u);
  const float area = TwicePolygonArea(polygon);
  float sum = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const float tri = Twice(polygon[t[i]], polygon[t[i + 1]], polygon[t[i + 2]]);
    EXPECT_GE(tri * area, 0) << "triangle " << i / 3;
    sum += tri;
  }
  // The tolerance is relative to the area to absorb float rounding.
  EXPECT_NEAR(sum, area, std::abs(area) * 1e-4);
}

TEST(TriangulatePolygon, UShapeBothWindings) {
  std::vector<ImVec2> u = {{0, 0},   {30, 0},  {30, 30}, {20, 30},
                           {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  ExpectExactCover(u);
  std::reverse(u.begin(), u.end());
  ExpectExactCover(u);
}

TEST(TriangulatePolygon, StarWithClosingPointAndRepeats) {
  std::vector<ImVec2> star;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? 20.0f : 50.0f;
    const float a = 3.14159265f * i / 5;
    star.push_back(ImVec2(100 + r * std::cos(a), 100 + r * std::sin(a)));
    // The repeated fourth corner and the closing copy of the first make 12 points but only 10
    // distinct corners, hence 10 − 2 = 8 triangles.
    if (i == 3) star.push_back(star.back());
  }
  star.push_back(star.front());
  const std::vector<int> t = TriangulatePolygon(star);
  EXPECT_EQ(t.size(), 8u * 3);  // ten distinct corners
  ExpectExactCover(std::vector<ImVec2>(star.begin(), star.end() - 1));
}

TEST(TriangulatePolygon, TooFewPointsGiveNothing) {
  EXPECT_TRUE(TriangulatePolygon({}).empty());
  // The first and last points coincide, leaving two distinct corners.
  EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}, {0, 0}}).empty());
}

}  // namespace
}  // namespace vyr::launcher
