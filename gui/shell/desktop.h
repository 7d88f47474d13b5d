// The frame, document and view of the process.  Start-up makes them once;
// command handlers reach them here.
#pragma once

namespace telvo {

class CMainFrame;
class CTelvo2wDoc;
class CTelvo2wView;

struct Desktop {
  CMainFrame* frame = nullptr;
  CTelvo2wDoc* document = nullptr;
  CTelvo2wView* view = nullptr;
};
inline Desktop TheDesktop;

// The application's title: the main window's caption and the caption of
// the program's own message boxes.
constexpr char AppTitle[] = "TELVO 2 for Windows";

// The question before the main window closes while a computation works.
constexpr char CloseWhileComputingText[] = "A computation is running. Stop it and quit?";

}  // namespace telvo
