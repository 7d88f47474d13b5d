#include "model/repeated_entries.h"

#include <algorithm>
#include <utility>

#include "model/model_blocks.h"

namespace telvo {

namespace {

// Entries within a span of at most this many times their number are counted
// in a table; wider ones are sorted.
constexpr long long kTableSpan = 4;

// The entries of list[0..n) that stand more than once, in the order of their
// first place.  A group may list up to a million faces, which the desktop's
// editor looks at on every drawing: a table of counts where the entries lie
// close together (face and cell numbers do), else sorted copies; never a
// count per entry.
std::vector<RepeatedEntry> Repeats(const int* list, int n) {
  if (n < 2) return {};
  const auto [low, high] = std::minmax_element(list, list + n);
  const long long span = (long long)*high - *low + 1;
  if (span <= kTableSpan * n) {
    std::vector<int> count(span, 0);
    for (int a = 0; a < n; ++a) ++count[list[a] - (long long)*low];
    std::vector<RepeatedEntry> out;
    for (int a = 0; a < n; ++a) {
      int& c = count[list[a] - (long long)*low];
      if (c > 1) out.push_back({list[a], c});
      // Told once, at its first place.
      if (c > 1) c = 0;
    }
    return out;
  }
  std::vector<std::pair<int, int>> byValue(n);  // (entry, place)
  for (int a = 0; a < n; ++a) byValue[a] = {list[a], a};
  std::sort(byValue.begin(), byValue.end());
  std::vector<std::pair<int, RepeatedEntry>> found;  // (first place, entry)
  for (int a = 0; a < n;) {
    int b = a + 1;
    while (b < n && byValue[b].first == byValue[a].first) ++b;
    if (b - a > 1) found.push_back({byValue[a].second, {byValue[a].first, b - a}});
    a = b;
  }
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<RepeatedEntry> out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

bool GroupHeld(int group) {
  if (group < 1 || group >= NoDischargeGroupRecords) return false;
  const int n = DischargeGroups[group].NoSurfaces;
  return n >= 0 && n <= MaxGroupSurfaces;
}

bool SourceHeld(int source) {
  if (source < 0 || source >= NoSurfSourceRecords) return false;
  const int n = SurfSources[source].NoCells;
  return n >= 0 && n <= MaxSurfSourceCells;
}

}  // namespace

std::vector<RepeatedEntry> RepeatedGroupFaces(int group) {
  if (!GroupHeld(group)) return {};
  const DischargeGroup& g = DischargeGroups[group];
  return Repeats(g.Surfaces, g.NoSurfaces);
}

std::vector<RepeatedEntry> RepeatedSourceCells(int source) {
  if (!SourceHeld(source)) return {};
  const SurfSource& s = SurfSources[source];
  return Repeats(s.Cells + 1, s.NoCells);
}

int GroupFaceCount(int group, int face) {
  if (!GroupHeld(group)) return 0;
  const DischargeGroup& g = DischargeGroups[group];
  return static_cast<int>(std::count(g.Surfaces, g.Surfaces + g.NoSurfaces, face));
}

int SourceCellCount(int source, int cell) {
  if (!SourceHeld(source)) return 0;
  const SurfSource& s = SurfSources[source];
  return static_cast<int>(std::count(s.Cells + 1, s.Cells + 1 + s.NoCells, cell));
}

}  // namespace telvo
