// The per-step record file `bootime` of a sediment run with "F 1" H, and its
// companion `bootimeo`, which is only looked for.
#pragma once

namespace telvo {

// At the start of the run: `bootime` is created empty ("cannot open file
// 'bootime' " and the end of the process, -3, when it cannot be); `bootimeo`
// is opened for reading and kept open until CloseBootimeo, or, when it is
// missing, "have not open file 'bootimeo' " goes to the status text and the
// run goes on.
void StartBootime();

// Each step: elements 7..6 + NoSizes of `MaxResidual` take the suspended
// volume of each size over all cells, and one record is appended: `Iter`,
// `InnerIterDone`, the cell, face and point counts, then `MaxResidual`
// 1..6 + NoSizes in "%22.16le" form.
void WriteBootimeRecord();

// At the end of the run: closes `bootimeo` when it was found.
void CloseBootimeo();

}  // namespace telvo
