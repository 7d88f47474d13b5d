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

// Every face a held group lists (a 0 is no face), with its group and place,
// group by group in the order of the lists.
template <class Visit>
void ForListedFaces(Visit visit) {
  for (int g = 1; g < NoDischargeGroupRecords; ++g) {
    if (!GroupHeld(g)) continue;
    const DischargeGroup& d = DischargeGroups[g];
    for (int a = 0; a < d.NoSurfaces; ++a)
      if (d.Surfaces[a] != 0) visit(d.Surfaces[a], g, a);
  }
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

std::vector<FaceInTwoGroups> FacesInTwoGroups() {
  long long n = 0;
  int low = 0, high = 0;
  ForListedFaces([&](int f, int, int) {
    low = n == 0 ? f : std::min(low, f);
    high = n == 0 ? f : std::max(high, f);
    ++n;
  });
  std::vector<FaceInTwoGroups> out;
  if (n < 2) return out;
  const long long span = (long long)high - low + 1;
  if (span <= kTableSpan * n) {
    // Per face: the first group that lists it and the place there, and the
    // last group told for it (a group that lists it twice is told once).
    std::vector<unsigned char> first(span, 0), told(span, 0);
    std::vector<int> firstPlace(span);
    ForListedFaces([&](int f, int g, int a) {
      const long long k = (long long)f - low;
      if (first[k] == 0) {
        first[k] = (unsigned char)g;
        firstPlace[k] = a;
      } else if (first[k] != g && told[k] != g) {
        out.push_back({f, first[k], firstPlace[k], g, a});
        told[k] = (unsigned char)g;
      }
    });
    return out;
  }
  struct Listing {
    int face, group, place;
  };
  std::vector<Listing> all;
  all.reserve(n);
  ForListedFaces([&](int f, int g, int a) { all.push_back({f, g, a}); });
  std::sort(all.begin(), all.end(), [](const Listing& x, const Listing& y) {
    return x.face != y.face ? x.face < y.face : x.group != y.group ? x.group < y.group : x.place < y.place;
  });
  for (size_t a = 0; a < all.size();) {
    size_t b = a + 1;
    for (; b < all.size() && all[b].face == all[a].face; ++b)
      if (all[b].group != all[b - 1].group)
        out.push_back({all[a].face, all[a].group, all[a].place, all[b].group, all[b].place});
    a = b;
  }
  std::sort(out.begin(), out.end(), [](const FaceInTwoGroups& x, const FaceInTwoGroups& y) {
    return x.Group != y.Group ? x.Group < y.Group : x.Place < y.Place;
  });
  return out;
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
