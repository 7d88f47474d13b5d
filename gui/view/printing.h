// Printing and the print preview: one page of the current plot on the
// application's one printer.  The commands: 57607 "Print..." (the print
// dialog first; Cancel prints nothing), 57608 (straight to the printer),
// 57609 "Print Preview" in the view's map, 57606 "Print Setup..." (the page
// set-up of that printer) in the application's.
#pragma once

class QPrinter;

namespace telvo {

// The application's printer, made on first use.
QPrinter& ApplicationPrinter();

// How a print job begins.
enum class PrintStart { Dialog, Direct, Preview };

// Without an installed printer the print dialog prints to a PDF file: its
// name is suggested in the case folder (the working folder), as
// "print.pdf", unless the printer has a file name already.
void SuggestPrintFile(QPrinter& printer, bool printersInstalled);

// The preparation of a job: the print dialog, which may be cancelled, or the
// printer as it is set up.  True when the job goes on.
bool OnPreparePrinting(PrintStart start);

// Draws the one page on `printer` through the view's OnPrint; false when the
// printer cannot begin a page.
bool PrintPage(QPrinter& printer);

}  // namespace telvo
