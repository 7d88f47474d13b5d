// Xlib's records of its own requests.  Qt reads the X connection through
// XCB and leaves the events to it; Xlib then keeps a record (24 bytes) of
// every request of its own that it has sent, to pick up an error for it
// later, and frees the records only when it next waits for a reply of its
// own, which nothing in the program asks for.  Each window Qt makes (a
// dialog, a message box, a menu as it pops up) left some, for the whole
// session: most of what stayed allocated from one round of mixed work to the
// next.  A round trip has Xlib go through them and free them (Qt ignores the
// errors of Xlib's requests).
#pragma once

namespace telvo {

// After every command.  Nothing off the X server (Qt's offscreen platform).
void ReleaseXlibRecords();

}  // namespace telvo
