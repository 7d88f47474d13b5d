// telvo2: the desktop program.  Started in a case folder, it starts the
// engine's initial run and shows the main window.
#include <QApplication>
#include <clocale>

#include "gui/main/desktop_start.h"
#include "model/boogie.h"
#include "model/threads.h"

int main(int argc, char* argv[]) {
  telvo::SettleThreadWaits();
  QApplication app(argc, argv);
  // Qt switches to the user's locale; the engine reads and writes numbers
  // with C stdio, which must keep the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  if (!telvo::StartDesktop(QApplication::arguments().mid(1))) telvo::FatalExit(1);
  telvo::RunDesktop();
}
