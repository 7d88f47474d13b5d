// The input streams that are open, with the thread that opened each, so that
// a reader's fatal refusal that its caller takes back (boogie.h,
// UnwindFatalStops) leaves none behind.  The stop unwinds past the reader's
// fclose: without this its stream would stay open, and with it the file's
// descriptor and the file's text held in memory, once more at every refused
// read of a program that goes on.
#pragma once

#include <cstdio>

namespace telvo {

// The opener of input streams (OpenTextForReading) notes each stream it has
// opened on this thread, with the key its close gives; the close forgets it
// again, on whichever thread it runs.
void NoteInputStreamOpened(FILE* stream, const void* key);
void NoteInputStreamClosed(const void* key);

// The streams noted so far, on every thread: a mark to close after.
unsigned long long InputStreamMark();
// Closes the streams that this thread opened after `mark` and left open (a
// read whose stop was taken back): their descriptors and their texts go too.
void CloseInputStreamsSince(unsigned long long mark);

// The input streams open now, on every thread.
int OpenInputStreamCount();

}  // namespace telvo
