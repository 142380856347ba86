/*
 * Fills a simple polygon that may be concave. TriangulatePolygon turns the points into a ring of
 * indices without repeats and clips ears off it until one triangle is left. AddConcavePolyFilled
 * writes every input point once as a vertex, then each triangle index offset by the draw list's
 * current vertex index. Skipped duplicate points still get vertices; no triangle uses them.
 */
#include "launcher/draw/concave_fill.h"

#include <imgui_internal.h>

namespace vyr::launcher {
namespace {

// Twice the signed area of abc; its sign tells which way the corner turns, e.g. (0,0),(1,0),(0,1)
// gives 1.
float Cross(const ImVec2& a, const ImVec2& b, const ImVec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edge of triangle abc, which has the polygon's winding (sign).
bool InTriangle(const ImVec2& p, const ImVec2& a, const ImVec2& b, const ImVec2& c, float sign) {
  return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

bool SamePoint(const ImVec2& a, const ImVec2& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

std::vector<int> TriangulatePolygon(const std::vector<ImVec2>& points) {
  std::vector<int> ring;
  ring.reserve(points.size());
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    if (!ring.empty() && SamePoint(points[ring.back()], points[i])) continue;
    ring.push_back(i);
  }
  while (ring.size() > 1 && SamePoint(points[ring.front()], points[ring.back()])) ring.pop_back();

  std::vector<int> triangles;
  // Fewer than three distinct corners give no triangles, so nothing is drawn.
  if (ring.size() < 3) return triangles;
  float area = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const ImVec2& a = points[ring[i]];
    const ImVec2& b = points[ring[(i + 1) % ring.size()]];
    // Shoelace sum; its sign is the ring's winding, e.g. the square (0,0),(1,0),(1,1),(0,1) sums
    // to 2. Multiplying by `sign` makes convex corners positive either way round.
    area += a.x * b.y - b.x * a.y;
  }
  const float sign = area >= 0 ? 1.0f : -1.0f;

  triangles.reserve((ring.size() - 2) * 3);
  size_t i = 0;
  size_t misses = 0;  // corners tried since the last ear was cut
  while (ring.size() > 3) {
    const size_t n = ring.size();
    const int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    const ImVec2 &a = points[ia], &b = points[ib], &c = points[ic];
    // Reflex and collinear corners are never ears.
    bool ear = Cross(a, b, c) * sign > 0;
    for (size_t j = 0; ear && j < n; ++j) {
      const int ip = ring[j];
      // Only the triangle's own indices are skipped; a coinciding point further round is still
      // tested.
      if (ip == ia || ip == ib || ip == ic) continue;
      if (InTriangle(points[ip], a, b, c, sign)) ear = false;
    }
    // A full round without an ear means degenerate input (collinear runs, rounding):
    // cut the corner anyway rather than loop forever.
    if (ear || misses >= n) {
      triangles.insert(triangles.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i % n));
      misses = 0;
      // The erase moved the next corner to `i`; wrap when the last one was cut.
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % n;
      ++misses;
    }
  }
  triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  return triangles;
}

void AddConcavePolyFilled(ImDrawList* draw_list, const std::vector<ImVec2>& points, ImU32 color) {
  const std::vector<int> triangles = TriangulatePolygon(points);
  if (triangles.empty()) return;
  const ImVec2 uv = draw_list->_Data->TexUvWhitePixel;
  const int vtx_count = static_cast<int>(points.size());
  draw_list->PrimReserve(static_cast<int>(triangles.size()), vtx_count);
  // The triangle indices are offsets into `points`, so they are shifted past the vertices already
  // in the draw list.
  const auto base = static_cast<ImDrawIdx>(draw_list->_VtxCurrentIdx);
  for (const ImVec2& p : points) draw_list->PrimWriteVtx(p, uv, color);
  for (int index : triangles) draw_list->PrimWriteIdx(static_cast<ImDrawIdx>(base + index));
}

}  // namespace vyr::launcher
