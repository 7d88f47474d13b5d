// Printing, the print preview and "Copy to clipboard": the Text view on a
// page and in the clipboard's SVG and PNG pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>

#include "gui/draw/recording_painter.h"
#include "gui/shell/desktop.h"
#include "gui/shell/router.h"
#include "gui/view/plot_dispatch.h"
#include "gui/view/printing.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Runs `action`; the first modal dialog that opens is answered (accepted or
// rejected) and its class name returned.
QString AnswerModal(bool accept, const std::function<void()>& action) {
  QString seen;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    seen = dialog->metaObject()->className();
    accept ? dialog->accept() : dialog->reject();
  });
  watch.start();
  action();
  return seen;
}

int PdfPages(const std::string& pdf) {
  const QRegularExpressionMatch m = QRegularExpression(R"(/Type\s*/Pages\b[^>]*/Count\s+(\d+))").match(QString::fromLatin1(pdf));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The calls of the last printed page.
std::vector<DrawCall> LastPrinted() {
  const std::vector<RecordedDrawing>& r = TheDesktop.view->Recorded();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->target == DrawTarget::Printer) return it->calls;
  return {};
}

int PrintedCopy() {
  int n = 0;
  for (const RecordedDrawing& r : TheDesktop.view->Recorded()) n += r.target == DrawTarget::Printer;
  return n;
}

int NonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) != 0xffffff;
  return n;
}

}  // namespace

TEST(Printing, TheTextViewOnAPageAsOnTheScreen) {
  ExpectDesktopChild([] {
    CTelvo2wView* view = TheDesktop.view;
    const std::vector<DrawCall> screen = RepaintRecorded();
    view->RecordDrawings(true);

    RecordingPainter page(view->ClientSize());
    view->OnPrint(page, QRect(0, 0, 700, 1000));
    CHILD_EXPECT(PrintHeight == 500);
    CHILD_EXPECT(!TextsOf(screen).empty());
    CHILD_EXPECT(TextsOf(page.Calls()) == TextsOf(screen));
    CHILD_EXPECT(RepaintView());
    CHILD_EXPECT(PrintHeight == 0);

    // 57608: straight to the application's printer, here a PDF file.
    QPrinter& printer = ApplicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("direct.pdf");
    CHILD_EXPECT(Router().Run(57608));
    const std::string pdf = ReadFile("direct.pdf");
    CHILD_EXPECT(pdf.rfind("%PDF", 0) == 0);
    CHILD_EXPECT(PdfPages(pdf) == 1);
    CHILD_EXPECT(PrintedCopy() == 1);
    CHILD_EXPECT(TextsOf(LastPrinted()) == TextsOf(screen));
    CHILD_EXPECT(PrintHeight == 0.5 * printer.pageLayout().paintRectPixels(printer.resolution()).height());

    // 57607: the print dialog first; its Cancel prints nothing.  (The
    // dialog takes a relative file name from the home folder.)
    printer.setOutputFileName(QDir::current().absoluteFilePath("dialog.pdf"));
    const int before = PrintedCopy();
    CHILD_EXPECT(AnswerModal(false, [] { Router().Run(57607); }).contains("PrintDialog"));
    CHILD_EXPECT(!FileExists("dialog.pdf"));
    CHILD_EXPECT(PrintedCopy() == before);
    CHILD_EXPECT(AnswerModal(true, [] { Router().Run(57607); }).contains("PrintDialog"));
    CHILD_EXPECT(PrintedCopy() == before + 1);
    CHILD_EXPECT(PdfPages(ReadFile("dialog.pdf")) == 1);
  });
}

// Without a printer the print dialog writes a PDF file: it is suggested in
// the case folder (Qt's own suggestion lies in the home folder when the case
// does not), never over a name already chosen or instead of a printer.
TEST(Printing, PrintFileSuggestedInTheCaseFolder) {
  ExpectCleanChild([] {
    MakeApplication();
    const QString here = QDir::current().absoluteFilePath("print.pdf");
    struct Case {
      bool printers;
      QString before, after;
    };
    const Case cases[] = {{false, "", here}, {true, "", ""}, {false, "/elsewhere/chosen.pdf", "/elsewhere/chosen.pdf"}};
    for (const Case& c : cases) {
      QPrinter printer;
      printer.setOutputFileName(c.before);
      SuggestPrintFile(printer, c.printers);
      if (printer.outputFileName() != c.after)
        ChildFail(__FILE__, __LINE__, "suggested " + printer.outputFileName().toStdString());
    }
  });
}

// The preview's paint request prints through OnPrint; Print Setup is the
// page set-up of the same printer.
TEST(Printing, PreviewAndPrintSetup) {
  ExpectDesktopChild([] {
    CTelvo2wView* view = TheDesktop.view;
    view->RecordDrawings(true);
    CHILD_EXPECT(AnswerModal(true, [] { Router().Run(57609); }) == "QPrintPreviewDialog");
    CHILD_EXPECT(PrintedCopy() >= 1);
    CHILD_EXPECT(TextsOf(LastPrinted()).size() > 8);
    CHILD_EXPECT(Router().Owner(57606) == CommandMap::Application);
    CHILD_EXPECT(AnswerModal(false, [] { Router().Run(57606); }).contains("PageSetupDialog"));
  });
}

namespace {
PlotRoutine textView = nullptr;
int clipboardDuringPlot = -1;
void WatchedTextView(Painter& painter) {
  clipboardDuringPlot = ViewModes.toClipboard;
  textView(painter);
}
}  // namespace

TEST(Clipboard, PicturesOfTheView) {
  ExpectDesktopChild([] {
    CTelvo2wView* view = TheDesktop.view;
    const QSize client = view->size();
    CHILD_EXPECT(client.width() > 100 && client.height() > 100);
    textView = SetPlot(ViewText, WatchedTextView);
    QClipboard* clipboard = QGuiApplication::clipboard();

    struct Case {
      int viewType;
      bool blank;
    };
    for (const Case& c : {Case{ViewText, false}, Case{ViewRoughnessEditor, true}}) {
      ViewType = c.viewType;
      clipboard->clear();
      clipboardDuringPlot = -1;
      CHILD_EXPECT(Router().Run(32942));
      CHILD_EXPECT(ViewModes.toClipboard == 0);
      CHILD_EXPECT(clipboardDuringPlot == (c.blank ? -1 : 1));
      const QMimeData* data = clipboard->mimeData();
      CHILD_EXPECT(data && data->hasFormat("image/svg+xml") && data->hasFormat("image/png") && data->hasImage());
      if (!data) continue;

      const QByteArray svg = data->data("image/svg+xml");
      const QString size = QString("width=\"%1\" height=\"%2\"").arg(client.width()).arg(client.height());
      CHILD_EXPECT(svg.contains(size.toUtf8()));
      CHILD_EXPECT(svg.contains("Residual x-velocity:") == !c.blank);
      QSvgRenderer reader(svg);
      CHILD_EXPECT(reader.isValid());
      CHILD_EXPECT(reader.defaultSize() == client);
      QImage rendered(client, QImage::Format_RGB32);
      rendered.fill(Qt::white);
      QPainter onto(&rendered);
      reader.render(&onto);
      onto.end();
      CHILD_EXPECT((NonWhite(rendered) == 0) == c.blank);

      const QImage png = QImage::fromData(data->data("image/png"), "PNG");
      CHILD_EXPECT(png.size() == client);
      CHILD_EXPECT((NonWhite(png) == 0) == c.blank);
      CHILD_EXPECT(qvariant_cast<QImage>(data->imageData()).size() == client);
    }

    // A view without height: nothing to copy, nothing on the clipboard.
    ViewType = ViewText;
    clipboard->clear();
    view->resize(client.width(), 0);
    CHILD_EXPECT(Router().Run(32942));
    const QMimeData* data = clipboard->mimeData();
    CHILD_EXPECT(!data || data->formats().isEmpty());
  });
}
