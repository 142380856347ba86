#pragma once
// Filling a simple polygon that need not be convex. This Dear ImGui has only convex
// fills, and the gamepad body has a notch and two grips.
#include <imgui.h>

#include <vector>

namespace vyr::launcher {

// Triangles covering a simple polygon (no self-crossings), as index triples into
// `points`, by ear clipping. Repeated neighbouring points, the closing copy of the
// first point included, are skipped.
std::vector<int> TriangulatePolygon(const std::vector<ImVec2>& points);

// The polygon in one colour, without an anti-aliased fringe.
void AddConcavePolyFilled(ImDrawList* draw_list, const std::vector<ImVec2>& points, ImU32 color);

}  // namespace vyr::launcher
