// telvo2-xclose TELVO2 FOLDER
//
// Run on an X server (own_display.sh): starts TELVO2 in FOLDER on it, waits
// for its main window "TELVO 2 for Windows" to be viewable, then chooses
// File > Exit with the keyboard (Alt+F, then X) as a user would, and waits
// for the program to end.  Prints "window W H" and "status N"; exits 0 when
// the window showed and the program ended with status 0.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr char kTitle[] = "TELVO 2 for Windows";

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The top-level window with the title, viewable; 0 when there is none yet.
Window FindMainWindow(Display* d) {
  Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
  for (unsigned int k = 0; k < n && !found; ++k) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(d, children[k], &name) && name) {
      if (std::strcmp(name, kTitle) == 0 && XGetWindowAttributes(d, children[k], &a) && a.map_state == IsViewable)
        found = children[k];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

void SendKey(Display* d, Window w, KeySym sym, unsigned int state, bool press) {
  XKeyEvent e;
  std::memset(&e, 0, sizeof e);
  e.type = press ? KeyPress : KeyRelease;
  e.display = d;
  e.window = w;
  e.root = DefaultRootWindow(d);
  e.subwindow = None;
  e.time = CurrentTime;
  e.x = e.y = 10;
  e.x_root = e.y_root = 10;
  e.state = state;
  e.keycode = XKeysymToKeycode(d, sym);
  e.same_screen = True;
  XSendEvent(d, w, True, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
  XFlush(d);
}

void Click(Display* d, Window w, KeySym sym, unsigned int state) {
  SendKey(d, w, sym, state, true);
  SendKey(d, w, sym, state, false);
}

// The program closes its window as soon as X is pressed, so the release (or
// a key of a later attempt) may find the window gone: that is the end we
// wait for, not a failure.  Any other X error ends this helper, as Xlib's
// own handler would.
int IgnoreVanishedWindow(Display* d, XErrorEvent* e) {
  if (e->error_code == BadWindow) return 0;
  char text[200];
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
  std::exit(1);
}

// The child's status within `seconds`; -1 when it is still running.
int WaitForChild(pid_t pid, int seconds) {
  for (int k = 0; k < seconds * 20; ++k) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    Sleep(50);
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: telvo2-xclose TELVO2 FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(argv[2]) != 0) _exit(126);
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::printf("no display\n");
    kill(pid, SIGKILL);
    return 1;
  }
  XSetErrorHandler(IgnoreVanishedWindow);
  Window w = 0;
  for (int k = 0; k < 2400 && !w; ++k) {
    w = FindMainWindow(d);
    if (!w) Sleep(50);
  }
  if (!w) {
    std::printf("no window\n");
    kill(pid, SIGKILL);
    return 1;
  }
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  std::printf("window %d %d\n", a.width, a.height);

  // No window manager: the keyboard goes where the focus is set.
  Sleep(500);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XWarpPointer(d, None, w, 0, 0, 0, 0, a.width / 2, a.height / 2);
  XSync(d, False);
  Sleep(500);

  int status = -1;
  // A press may come before the program listens; try a few times.
  for (int attempt = 0; attempt < 5 && status < 0; ++attempt) {
    SendKey(d, w, XK_Alt_L, 0, true);
    Click(d, w, XK_f, Mod1Mask);
    SendKey(d, w, XK_Alt_L, Mod1Mask, false);
    Sleep(500);
    Click(d, w, XK_x, 0);
    status = WaitForChild(pid, 20);
  }
  if (status < 0) {
    std::printf("still running\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  }
  std::printf("status %d\n", status);
  XCloseDisplay(d);
  return status == 0 && a.width > 0 ? 0 : 1;
}
