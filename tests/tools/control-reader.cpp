// control-reader: reads control files for the tests, each in a child of its
// own (support/reader_host.h): a request on standard input names the job
// and the folder, the reply gives the child's status and failures.
#include "support/reader_host.h"

int main() { return telvo::test::ServeReadings(); }
