// The start profiles of the constituents: G 40 that of the water temperature
// (constituent 0, with F 67 1), G 41 one per constituent.  G 41's profiles
// are laid over G 40's whatever their order in the file, so a G 41 0 before a
// G 40 is the one taken; without F 67 1 G 40 is not used at all, nor a G 41
// of a constituent F 50 does not give.  A G 40 laid over still switches on
// the damping of vertical motion (model/vertical_damping.h), and a G 41 0
// that F 69 lays its start over still gives a time-dependent run the
// previous step of the temperature where F 62 1 does not renew it: the
// warnings say so.  Said once the file is read: F 67, F 50, F 62 and F 69
// may stand after them.
#include <string>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/gdata.h"
#include "control/given_values.h"
#include "control/value_ranges.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/vertical_damping.h"

namespace telvo {

namespace {

// A profile as its data set gives it: the count, then each level and value.
std::vector<GivenValue> ProfileValues(const LevelValue* p, int n) {
  std::vector<GivenValue> v = {{std::to_string(n), true}};
  for (int k = 0; k < n; ++k) {
    v.push_back({NumberText(p[k].Level), true});
    v.push_back({NumberText(p[k].Value), true});
  }
  return v;
}

void Warn(const std::string& text) { BoogieAndTerminal("Warning: " + text); }

// The seventh value of F 69 starts the water temperature its own way at 1
// and 2; any other value but 0 leaves it to G 41 0, or to 0.
bool F69StartsTemperature() { return WqInitMode == 1 || WqInitMode == 2; }

std::string StartByF69() {
  return F69StartsTemperature()
             ? Text("the seventh value of F 69 on line %d (%d) starts the water temperature", LastLineOf('F', 69),
                    WqInitMode)
             : Text("only the seventh value of F 69 at 0 takes it (%d on line %d)", WqInitMode, LastLineOf('F', 69));
}

// What a G 40 does besides its profile, where it does it; `who` names it.
std::string DampingByG40(const char* who = "it") {
  if (!StartProfileDampsVerticalVelocity()) return "";
  return Text("; %s still switches on the damping of vertical motion in the w equation (F 67 1, F 40 %s, the first "
              "value of F 69 %d)",
              who, NumberText(DensityFlag).c_str(), DensityGradMode);
}

// What a G 41 0 laid under F 69's start still gives: the previous step of
// a time-dependent run that F 62 1 does not renew each step.
std::string PreviousStepByG41() {
  if (!(TimeStep > 1e-8) || WqTransient == 1) return "";
  return "; a time-dependent run without F 62 1 still takes its profile as the previous time step of constituent 0 "
         "in every step";
}

void CheckStartProfiles() {
  const int sets = NoProfileSets < MaxProfileSets ? NoProfileSets : MaxProfileSets;
  const int g40 = LastLineOf('G', 40);
  int last0 = -1;
  for (int s = 0; s < sets; ++s)
    if (ProfileSetKey[s] == 0) last0 = s;
  if (g40 > 0 && NoWqProfile > 0) {
    const std::string head = Text("G 40 on line %d", g40);
    if (WaterTemperature != 1) {
      Warn(head + " is not used: it gives the start profile of the water temperature, which only F 67 1 computes");
    } else if (NoWq < 1) {
      Warn(head + Text(" is not used: F 50 on line %d leaves no constituent", LastLineOf('F', 50)));
    } else if (WqInitMode != 0) {
      Warn(head + " is not used as the start of constituent 0: " + StartByF69() + DampingByG40());
    } else if (last0 >= 0) {
      const int count = ProfileSetCount[last0] < 49 ? ProfileSetCount[last0] : 49;
      const std::vector<GivenValue> g41 = ProfileValues(G41Table[last0], count);
      const std::vector<GivenValue> g40values = ProfileValues(&WqProfile[1], NoWqProfile);
      const std::string pairs = DifferingValues(g41, g40values);
      const int line41 = ProfileSetLine(last0);
      const std::string damping = DampingByG40();
      // A G 40 line that says the G 41 0 below replaces it is not warned
      // (kReplacedBelow).
      if (!pairs.empty() && line41 > g40) {
        if (!ReplacedBelow(g40))
          Warn(Text("G 41 0 on line %d replaces the start profile of constituent 0 G 40 of line %d gave: ", line41,
                    g40) +
               pairs + DampingByG40("G 40"));
      } else if (!pairs.empty()) {
        Warn(head + (damping.empty() ? " is not used" : " is not used as the start of constituent 0") +
             Text(": G 41 0 of line %d gives the start profile of constituent 0 and is laid over G 40 whatever their "
                  "order: ",
                  line41) +
             pairs + damping);
      }
    }
  }
  for (int s = 0; s < sets; ++s) {
    const int key = ProfileSetKey[s];
    const std::string head = Text("G 41 %d on line %d", key, ProfileSetLine(s));
    if (key >= NoWq)
      Warn(head + " is not used: " +
           (NoWq == 0 ? std::string("the case has no constituent (F 50)")
                      : Text("F 50 gives %d constituent%s, 0 to %d", NoWq, NoWq == 1 ? "" : "s", NoWq - 1)));
    else if (key == 0 && WaterTemperature == 1 && F69StartsTemperature())
      Warn(head + " is not used as the start of constituent 0: " + StartByF69() + PreviousStepByG41());
  }
}

}  // namespace

TELVO_REGISTER(RegisterAfterReadCheck('G', 40, CheckStartProfiles));

}  // namespace telvo
