#include "files/unstruc_listings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "files/unstruc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/repeated_entries.h"
#include "model/run_letters.h"

namespace telvo {

void ListingLines::Note(int place, int line) {
  if (starts_.empty() || starts_.back().second != line) starts_.push_back({place, line});
}

int ListingLines::LineOf(int place) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), std::pair<int, int>{place, INT_MAX});
  return after == starts_.begin() ? 0 : std::prev(after)->second;
}

ListingUse GroupListingUse(int group) {
  // The test of the mapping (GroupActive) on the discharge the set-up gives.
  const DischargeGroup& d = DischargeGroups[group];
  if (!(std::fabs(DischargeAfterRead(group)) > 1e-20) || d.NoPoints <= 0) return ListingUse::AsListed;
  if (RegridOnRead == 1) return ListingUse::OnReading;
  const std::string next = RunLettersToFollow();
  const size_t y = next.find('Y');
  if (y == std::string::npos) return ListingUse::AsListed;
  // Letters that compute with the groups' faces (C, I, N, S, W) or write
  // them (H) use the list as read; the others read or write other files.
  return next.find_first_of("CHINSW") < y ? ListingUse::UntilLetterY : ListingUse::LetterY;
}

namespace {

const char* Mapper(ListingUse use) {
  return use == ListingUse::OnReading ? "the rebuild on reading (F 112 1)" : "letter Y";
}

bool MappedBeforeUse(ListingUse use) { return use == ListingUse::LetterY || use == ListingUse::OnReading; }

// Each repeated entry of list[0..n) with the place of its second listing:
// one pass, however long the list.
std::vector<std::pair<RepeatedEntry, int>> SecondListings(const std::vector<RepeatedEntry>& repeats, const int* list,
                                                          int n) {
  std::unordered_map<int, std::pair<int, int>> seen;  // entry: (listings so far, place of the second)
  seen.reserve(repeats.size());
  for (const RepeatedEntry& r : repeats) seen[r.Index] = {0, -1};
  for (int p = 0; p < n; ++p) {
    const auto at = seen.find(list[p]);
    if (at != seen.end() && ++at->second.first == 2) at->second.second = p;
  }
  std::vector<std::pair<RepeatedEntry, int>> out;
  out.reserve(repeats.size());
  // 0 names no face or cell and takes no share.
  for (const RepeatedEntry& r : repeats)
    if (r.Index != 0) out.push_back({r, seen[r.Index].second});
  return out;
}

}  // namespace

// Each listing takes a share of the group's discharge while the run uses the
// list as read; a mapping anew lists a face once for each point at its
// column, and says itself where two points give one column twice.
void WarnRepeatedGroupFaces(int group, const ListingLines& lines) {
  const DischargeGroup& d = DischargeGroups[group];
  const auto repeats = SecondListings(RepeatedGroupFaces(group), d.Surfaces, d.NoSurfaces);
  if (repeats.empty()) return;
  const ListingUse use = GroupListingUse(group);
  for (const auto& [r, place] : repeats) {
    char line[400];
    const int n = std::snprintf(line, sizeof line,
                                "Warning: unstruc line %d: discharge group %d lists face %d %d times: ",
                                lines.LineOf(place), group, r.Index, r.Count);
    char* tail = line + n;
    const size_t room = sizeof line - n;
    if (MappedBeforeUse(use))
      std::snprintf(tail, room,
                    "%s maps the group anew from its points before the listing is used, and a face takes one share "
                    "for each point at its column",
                    Mapper(use));
    else
      std::snprintf(tail, room, "as listed, it takes %d shares of the group's discharge%s", r.Count,
                    use == ListingUse::UntilLetterY ? " until letter Y maps the group anew" : "");
    BoogieAndTerminal(line);
  }
}

// Surface sources are never mapped anew: the list is used as read.
void WarnRepeatedSourceCells(int source, const ListingLines& lines) {
  const SurfSource& s = SurfSources[source];
  for (const auto& [r, place] : SecondListings(RepeatedSourceCells(source), s.Cells + 1, s.NoCells)) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "Warning: unstruc line %d: surface source %d lists cell %d %d times: as listed, it takes %d shares "
                  "of the source's discharge",
                  lines.LineOf(place), source, r.Index, r.Count, r.Count);
    BoogieAndTerminal(line);
  }
}

// The inflow or outflow of both groups acts on the face (an inflow face that
// an outflow group lists too lets the inflow out where it enters).  Every
// group that a mapping follows is mapped with all others, so of two groups
// either both are mapped anew or one keeps its list.
void WarnFacesInTwoGroups(const ListingLines* lines) {
  const std::vector<FaceInTwoGroups> shared = FacesInTwoGroups();
  if (shared.empty()) return;
  ListingUse use[NoDischargeGroupRecords];
  for (int g = 1; g < NoDischargeGroupRecords; ++g) use[g] = GroupListingUse(g);
  for (const FaceInTwoGroups& f : shared) {
    const ListingUse a = use[f.FirstGroup], b = use[f.Group];
    char line[400];
    const int n = std::snprintf(line, sizeof line,
                                "Warning: unstruc line %d: face %d of discharge group %d is also in discharge group "
                                "%d (line %d): ",
                                lines[f.Group].LineOf(f.Place), f.Face, f.Group, f.FirstGroup,
                                lines[f.FirstGroup].LineOf(f.FirstPlace));
    char* tail = line + n;
    const size_t room = sizeof line - n;
    // The group that a mapping follows, when only one of them is.
    const int mapped = a == ListingUse::AsListed ? f.Group : f.FirstGroup;
    const bool both = a != ListingUse::AsListed && b != ListingUse::AsListed;
    const ListingUse m = a != ListingUse::AsListed ? a : b;
    if (m == ListingUse::AsListed)
      std::snprintf(tail, room, "as listed, both groups use it");
    else if (MappedBeforeUse(m) && both)
      std::snprintf(tail, room, "%s maps both groups anew from their points before the listing is used", Mapper(m));
    else if (MappedBeforeUse(m))
      std::snprintf(tail, room, "%s maps discharge group %d anew from its points before the listing is used",
                    Mapper(m), mapped);
    else if (both)
      std::snprintf(tail, room, "as listed, both groups use it until letter Y maps both groups anew");
    else
      std::snprintf(tail, room, "as listed, both groups use it until letter Y maps discharge group %d anew", mapped);
    BoogieAndTerminal(line);
  }
}

}  // namespace telvo
