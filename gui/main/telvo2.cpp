// telvo2: the desktop program.  Started in a case folder, it starts the
// engine's initial run and shows the main window.
#include <QApplication>

#include "gui/main/desktop_start.h"
#include "model/boogie.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (!telvo::StartDesktop(QApplication::arguments().mid(1))) telvo::FatalExit(1);
  telvo::RunDesktop();
}
