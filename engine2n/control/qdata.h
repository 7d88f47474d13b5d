// The Q process records: how many integers and reals each process code
// reads after its constituent.
#pragma once

namespace telvo {

// False for a code that is no process record.
bool QRecordShape(int code, int& ints, int& reals);

}  // namespace telvo
