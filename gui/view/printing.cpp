/*
 * Draws the current plot as one page, on the printer or in a preview. Both print commands pass
 * through Print, which calls PrintPage only when OnPreparePrinting agrees, while the preview hands
 * PrintPage to its dialog as a callback. All of them, and the page set-up, work on the one printer
 * object, so a choice made in one dialog still holds for the next job.
 */
#include "gui/view/printing.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/draw/qt_painter.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/telvo2_view.h"

namespace telvo {

QPrinter& ApplicationPrinter() {
  // Lives as long as the process, as the framework's printer settings do.
  static QPrinter* printer = new QPrinter;
  return *printer;
}

// Qt's own suggestion lies in the home folder whenever the working folder
// lies outside it.
void SuggestPrintFile(QPrinter& printer, bool printersInstalled) {
  if (printersInstalled || !printer.outputFileName().isEmpty()) return;
  printer.setOutputFileName(QDir::current().absoluteFilePath("print.pdf"));
}

bool OnPreparePrinting(PrintStart start) {
  if (start != PrintStart::Dialog) return true;
  // The file name must be set before the dialog is made, as the dialog starts from the printer's
  // settings.
  SuggestPrintFile(ApplicationPrinter(), !QPrinterInfo::availablePrinters().isEmpty());
  QPrintDialog dialog(&ApplicationPrinter(), TheDesktop.view);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintPage(QPrinter& printer) {
  CTelvo2wView* view = TheDesktop.view;
  if (!view) return false;
  QPainter device;
  if (!device.begin(&printer)) return false;
  const QRect drawRect = printer.pageLayout().paintRectPixels(printer.resolution());
  // The page painter is given the window's client size, not the paper's; the paper's size goes
  // only to OnPrint, as `drawRect`.
  QtPainter page(device, view->ClientSize());
  view->DrawThrough(DrawTarget::Printer, page, [&](Painter& p) { view->OnPrint(p, drawRect); });
  return device.end();
}

namespace {

void Print(PrintStart start) {
  if (OnPreparePrinting(start)) PrintPage(ApplicationPrinter());
}

void OnFilePrint() { Print(PrintStart::Dialog); }
void OnFilePrintDirect() { Print(PrintStart::Direct); }

void OnFilePrintPreview() {
  if (!OnPreparePrinting(PrintStart::Preview)) return;
  QPrintPreviewDialog preview(&ApplicationPrinter(), TheDesktop.frame);
  // Qt emits paintRequested whenever the preview needs its page afresh, for instance after a
  // change of orientation, so PrintPage may run several times before anything is printed.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [](QPrinter* printer) { PrintPage(*printer); });
  preview.exec();
}

void OnFilePrintSetup() {
  QPageSetupDialog setup(&ApplicationPrinter(), TheDesktop.frame);
  setup.exec();
}

// The constants exist for their initialisers, which enter the commands in the router while static
// objects are set up.
const bool kViewCommands = RegisterCommands(CommandMap::View, {
                                                                  {57607, {OnFilePrint, nullptr}},
                                                                  {57608, {OnFilePrintDirect, nullptr}},
                                                                  {57609, {OnFilePrintPreview, nullptr}},
                                                              });
const bool kApplicationCommands = RegisterCommands(CommandMap::Application, {
                                                                                {57606, {OnFilePrintSetup, nullptr}},
                                                                            });

}  // namespace

}  // namespace telvo
