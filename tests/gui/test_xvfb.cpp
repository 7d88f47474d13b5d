// The real window on an X server (Xvfb): screenshots of the main window
// built as telvo2 builds it and of the dialogs its commands open, and telvo2
// itself closed through File > Exit; the script that gives each its own
// server leaves nothing running after it.  The pictures go to a folder of
// the run's own in the build's screenshots folder, or to the folder
// TELVO_SCREENSHOT_DIR names (one sub-folder per snapshot: main.png,
// view.png and dialog.png).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/shell_run.h"

using namespace telvo::test;

namespace {

// A program on an X server of its own (tests/gui/support/own_display.sh):
// tests started at the same moment, or beside another X server, never share
// a display.  Its standard error with its output.
EngineRun UnderXvfb(const std::string& command) {
  return RunShellCommand("sh '" TELVO2_OWN_DISPLAY_SCRIPT "' " + command + " 2>&1");
}

// The size printed on the line that begins with `key`.
QSize SizeAfter(const std::string& out, const std::string& key) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    int w = 0, h = 0;
    if (words >> first >> w >> h && first == key) return QSize(w, h);
  }
  return QSize();
}

int Colours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xffffff);
  return (int)colours.size();
}

// Pixels of the rows y0..y1 that are not white.
int NonWhiteInRows(const QImage& image, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1 && y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) != 0xffffff;
  return n;
}

// Pixels that are not white.
int NonWhiteShot(const QImage& image) { return NonWhiteInRows(image, 0, image.height() - 1); }

// A snapshot of the window: the case folder copied into a scratch folder
// (null: an empty folder), the command ids run before the grab (handed to the
// helper as TELVO2_SNAPSHOT_COMMANDS), what view.png must show, for the
// channel its run letters ("UYH" runs to the grid files, without the flow),
// and what dialog.png must show when a command opens a dialog.
struct Snapshot {
  const char* name;
  const char* caseFolder;
  const char* commands;
  void (*check)(const QImage& view);
  const char* channelLetters = "UYH";
  void (*checkDialog)(const QImage& dialog) = nullptr;
};

// A dialog on the screen: text and fields on the window's background, and
// wide enough for its caption.
void CheckDialog(const QImage& dialog) {
  EXPECT_GT(Colours(dialog), 2);
  EXPECT_GE(dialog.width(), 300);
}

// The Text view of an empty folder: only its title and status rows.
void CheckTextView(const QImage& view) { EXPECT_GT(NonWhiteInRows(view, 200, 215), 0) << "status rows"; }

// The Text view behind a question that a command asks: its title rows.  The
// status that the commands before set lasts only until the next command.
void CheckTextViewTitle(const QImage& view) { EXPECT_GT(NonWhiteInRows(view, 15, 30), 0) << "title rows"; }

// The Map after the channel's flow: lines in several colours on white.
void CheckMapAfterTheFlow(const QImage& view) {
  EXPECT_GE(Colours(view), 3);
  EXPECT_GT(NonWhiteShot(view), view.width() * view.height() / 100);
}

// The velocity arrows (green) of the Map stand in their columns: none
// crosses the channel's walls (red) or its open ends (blue), as they did
// when the fastest arrow was a fifth of the window's height long.
void CheckArrowsInTheChannel(const QImage& view) {
  int left = view.width(), right = -1, bottom = -1, top = view.height(), green = 0, outside = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) {
      const QRgb p = view.pixel(x, y) & 0xffffff;
      if (p != 0xff0000 && p != 0x0000ff) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x)
      if ((view.pixel(x, y) & 0xffffff) == 0x00ff00) {
        ++green;
        outside += x < left || x > right || y < top || y > bottom;
      }
  EXPECT_GT(green, 250 * 4) << "arrows";
  EXPECT_EQ(outside, 0) << "arrow pixels outside the channel " << left << "," << top << " to " << right << ","
                        << bottom;
}

const Snapshot kDialogSnapshots[] = {
    // "Waterflow parameters" on the channel: each header over its column.
    {"waterflow-parameters", "examples/channel", "32928", CheckTextView, "UYH", CheckDialog},
    // Compute > Waterflow in an empty folder: refused with the warning.
    {"refusal-no-grid", nullptr, "32785", CheckTextView, "UYH", CheckDialog},
    // File > Exit with a block rotated and an area of group 1 removed: the
    // question, answered with Cancel.
    {"close-unsaved-edits", "examples/channel", "32990 32840 32839 57665", CheckTextViewTitle, "UYH", CheckDialog},
};

const Snapshot kSnapshots[] = {
    // The Text view: the title rows and the status rows carry text.
    {"channel-text", "examples/channel", "",
     [](const QImage& view) {
       EXPECT_GT(NonWhiteInRows(view, 15, 30), 0) << "title rows";
       EXPECT_GT(NonWhiteInRows(view, 200, 215), 0) << "status rows";
       EXPECT_EQ(view.pixel(view.width() - 5, view.height() - 5) & 0xffffff, 0xffffffu);
     }},
    // The GridEditor (Ctrl+G): the channel's columns a margin above the
    // bottom edge (over the scale bar) and right of the left one, white at
    // the top right.
    {"channel-grid-editor", "examples/channel", "32773",
     [](const QImage& view) {
       EXPECT_GT(NonWhiteInRows(view, view.height() - 100, view.height() - 60), 0) << "columns";
       int margin = 0;
       for (int y = view.height() - 100; y < view.height() - 60; ++y)
         for (int x = 0; x < 40; ++x) margin += (view.pixel(x, y) & 0xffffff) != 0xffffff;
       EXPECT_EQ(margin, 0) << "left margin";
       EXPECT_EQ(view.pixel(view.width() - 5, 5) & 0xffffff, 0xffffffu);
     }},
};

// The Map (Ctrl+M) after the channel's flow: the horizontal velocity at
// level 2 as contour lines, then the velocity vectors.  The first one is
// enlarged once (PgUp) and moved up three steps and right one, so that the
// whole channel fills the middle of the window: docs/images shows it.
const Snapshot kMapSnapshots[] = {
    {"channel-map-velocity", "examples/channel", "32771 32804 32777 32781 32781 32781 32784", CheckMapAfterTheFlow,
     "UYHWM"},
    {"channel-map-vectors", "examples/channel", "32771 32803", CheckArrowsInTheChannel, "UYHWM"},
};

// The Profile I (Ctrl+I) and the ContourProfile I after the channel's flow,
// both of the horizontal velocity, as they start: each fills the window,
// its 100 m along the width and its 1 m of depth along the height:
// docs/images shows the ContourProfile.
const Snapshot kProfileSnapshots[] = {
    {"channel-profile-velocity", "examples/channel", "32772 32804", CheckMapAfterTheFlow, "UYHWM"},
    {"channel-contour-profile-velocity", "examples/channel", "32937 32804", CheckMapAfterTheFlow, "UYHWM"},
};

// Where the pictures go: the folder TELVO_SCREENSHOT_DIR names, else a
// folder of this run's own in the build's screenshots folder, named by the
// time it was made ("20250114-093012-a1B2c3"), made at its first picture.
// Each snapshot's sub-folder is emptied before it is shot, so two runs that
// shared one (two builds' tests at once, each on its own display) removed
// each other's pictures while they were checked.  A process forked from the
// run is a run of its own.
std::string ScreenshotDir() {
  const char* chosen = std::getenv("TELVO_SCREENSHOT_DIR");
  if (chosen && *chosen) return chosen;
  static pid_t madeBy = 0;
  static std::string own;
  if (madeBy != getpid()) {
    std::filesystem::create_directories(TELVO2_GUI_ARTEFACTS_DIR);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string(TELVO2_GUI_ARTEFACTS_DIR) + "/" + stamp + "-XXXXXX";
    if (!mkdtemp(name.data())) return TELVO2_GUI_ARTEFACTS_DIR "/cannot-make-a-folder";
    own = name;
    madeBy = getpid();
  }
  return own;
}

void Shoot(const Snapshot& shot) {
  SCOPED_TRACE(shot.name);
  const std::string out = ScreenshotDir() + "/" + shot.name;
  std::filesystem::remove_all(out);
  TempDir folder;
  if (shot.caseFolder) CopyCase(shot.caseFolder, folder.path);
  if (shot.caseFolder && std::string(shot.caseFolder) == "examples/channel")
    WriteFile(folder.file("control"), ChannelControl(shot.channelLetters));
  const EngineRun run = UnderXvfb(std::string("env TELVO2_SNAPSHOT_COMMANDS='") + shot.commands + "' '" +
                                  TELVO2_SCREENSHOT_PATH + "' --out '" + out + "' --case '" + folder.path + "'");
  ASSERT_EQ(run.status, 0) << run.out;

  const QSize window = SizeAfter(run.out, "main");
  EXPECT_EQ(window, QSize(1000, 700)) << run.out;
  const QImage main(QString::fromStdString(out + "/main.png"));
  ASSERT_FALSE(main.isNull());
  EXPECT_EQ(main.size(), window);
  // The menu bar's text on its background, and the view.
  EXPECT_GT(Colours(main), 1);

  const QImage view(QString::fromStdString(out + "/view.png"));
  ASSERT_FALSE(view.isNull());
  EXPECT_EQ(view.size(), SizeAfter(run.out, "view"));
  shot.check(view);

  const QImage dialog(QString::fromStdString(out + "/dialog.png"));
  EXPECT_EQ(dialog.isNull(), shot.checkDialog == nullptr) << run.out;
  if (!shot.checkDialog || dialog.isNull()) return;
  EXPECT_EQ(dialog.size(), SizeAfter(run.out, "dialog"));
  shot.checkDialog(dialog);
}

}  // namespace

// Two runs at once, each on its own display, each keep the pictures they
// check: each shoots into a folder that no other run uses, in the build's
// screenshots folder (before, both into that folder itself, each emptying a
// snapshot's sub-folder before its shot: "cannot write main.png" while the
// other checked its own).  A folder chosen by TELVO_SCREENSHOT_DIR is
// everyone's who chooses it.
TEST(Xvfb, EachRunShootsIntoAFolderOfItsOwn) {
  unsetenv("TELVO_SCREENSHOT_DIR");
  const std::string mine = ScreenshotDir();
  EXPECT_EQ(ScreenshotDir(), mine);
  TempDir d;
  const ChildResult other = RunInChild(d.path, [] { WriteFile("folder", ScreenshotDir()); });
  ASSERT_EQ(other.status, 0) << other.failures;
  const std::string theirs = ReadFile(d.file("folder"));
  EXPECT_NE(theirs, mine);
  for (const std::string& folder : {mine, theirs}) {
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(TELVO2_GUI_ARTEFACTS_DIR)) << folder;
  }
  setenv("TELVO_SCREENSHOT_DIR", d.path.c_str(), 1);
  EXPECT_EQ(ScreenshotDir(), d.path);
  unsetenv("TELVO_SCREENSHOT_DIR");
  for (const std::string& folder : {mine, theirs}) std::filesystem::remove(folder);
}

TEST(Xvfb, ScreenshotsOfTheWindow) {
  for (const Snapshot& shot : kSnapshots) Shoot(shot);
}

// Each snapshot starts the helper on a server of its own, and each after the
// flow computes it, which takes a while under the sanitizers: a test each.
class ScreenshotsOfDialogsARefusalAndTheCloseQuestion : public testing::TestWithParam<int> {};
TEST_P(ScreenshotsOfDialogsARefusalAndTheCloseQuestion, Shot) { Shoot(kDialogSnapshots[GetParam()]); }
INSTANTIATE_TEST_SUITE_P(Xvfb, ScreenshotsOfDialogsARefusalAndTheCloseQuestion,
                         testing::Range(0, (int)std::size(kDialogSnapshots)));

class MapScreenshotsAfterTheFlow : public testing::TestWithParam<int> {};
TEST_P(MapScreenshotsAfterTheFlow, Shot) { Shoot(kMapSnapshots[GetParam()]); }
INSTANTIATE_TEST_SUITE_P(Xvfb, MapScreenshotsAfterTheFlow, testing::Range(0, (int)std::size(kMapSnapshots)));

class ProfileScreenshotsAfterTheFlow : public testing::TestWithParam<int> {};
TEST_P(ProfileScreenshotsAfterTheFlow, Shot) { Shoot(kProfileSnapshots[GetParam()]); }
INSTANTIATE_TEST_SUITE_P(Xvfb, ProfileScreenshotsAfterTheFlow, testing::Range(0, (int)std::size(kProfileSnapshots)));

TEST(Xvfb, Telvo2ShowsItsWindowAndExitsThroughTheFileMenu) {
  TempDir d;
  const EngineRun run =
      UnderXvfb(std::string("'") + TELVO2_XCLOSE_PATH + "' '" + TELVO2_GUI_PATH + "' '" + d.path + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(SizeAfter(run.out, "window"), QSize(1000, 700)) << run.out;
  EXPECT_NE(run.out.find("status 0"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(d.file("control")), "no values given\n");
}

// The X server script ends with its command and leaves nothing behind: when
// it has exited, no process of its group is left and its output is at its
// end (its watchdog's sleep once held both for a minute after the command).
// The command's status is the script's.  The command has no session bus,
// whatever the caller's is: a client on the display would fork to start
// one, and the screenshot helper, forked under the sanitizers while its
// threads held their allocator's lock, once waited in that child for ever.
TEST(Xvfb, OwnDisplayEndsWithItsCommandAndLeavesNoProcess) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/0/bus", 1);
    execlp("sh", "sh", TELVO2_OWN_DISPLAY_SCRIPT, "sh", "-c",
           "echo \"on $DISPLAY bus $DBUS_SESSION_BUS_ADDRESS\"; exit 3", (char*)nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  // Up to the command's own line: the script may still be ending its server.
  for (ssize_t n; text.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, (size_t)n);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  EXPECT_EQ(text.rfind("on :", 0), 0u) << text;
  // A bus address of the script's own, where no bus listens.
  const std::string busKey = " bus unix:path=";
  const size_t bus = text.find(busKey);
  EXPECT_NE(bus, std::string::npos) << text;
  if (bus != std::string::npos) {
    const size_t from = bus + busKey.size();
    const std::string busPath = text.substr(from, text.find('\n') - from);
    EXPECT_NE(busPath, "/run/user/0/bus");
    EXPECT_FALSE(std::filesystem::exists(busPath)) << busPath;
  }
  // The script has ended: whatever still holds its output is a process it
  // left, and a read that would wait says so at once.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  ssize_t more;
  while ((more = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, (size_t)more);
  EXPECT_EQ(more, 0) << "the output is still held open (" << std::strerror(errno) << "): " << text;
  close(out[0]);
  const bool groupLeft = kill(-pid, 0) == 0;
  EXPECT_FALSE(groupLeft) << "a process of the script's group is left";
  if (groupLeft) kill(-pid, SIGKILL);
}
