"""Opens a file with a named VTK reader and prints what the reader found.

Usage: python3 vtk_probe.py <vtkReaderClass> <file>

One line per item, fields separated by tabs:
  datasets <n>
  dataset <k> <class> <points> <cells>
  celltypes <k> <type>:<count> ...        (sorted by type)
  bounds <k> <xmin> <xmax> <ymin> <ymax> <zmin> <zmax>
  array <k> <name> <components> <min> <max>   (one per point array; the
                                               range of a vector is that of
                                               its magnitude)
The leaves of a multi-block output are numbered from 0 in traversal order.
"""
import sys

import vtk


def leaves(data):
    if data is None:
        return
    if data.IsA("vtkMultiBlockDataSet"):
        for b in range(data.GetNumberOfBlocks()):
            yield from leaves(data.GetBlock(b))
    else:
        yield data


def main():
    reader = getattr(vtk, sys.argv[1])()
    reader.SetFileName(sys.argv[2])
    # The legacy readers keep only the first block of each kind unless asked
    # for all of them.
    for what in ("Scalars", "Vectors", "Normals", "Tensors", "ColorScalars", "TCoords", "Fields"):
        if hasattr(reader, "ReadAll%sOn" % what):
            getattr(reader, "ReadAll%sOn" % what)()
    reader.Update()
    sets = list(leaves(reader.GetOutputDataObject(0)))
    print("datasets\t%d" % len(sets))
    for k, d in enumerate(sets):
        print("dataset\t%d\t%s\t%d\t%d" % (k, d.GetClassName(), d.GetNumberOfPoints(), d.GetNumberOfCells()))
        counts = {}
        for c in range(d.GetNumberOfCells()):
            t = d.GetCellType(c)
            counts[t] = counts.get(t, 0) + 1
        print("celltypes\t%d\t%s" % (k, " ".join("%d:%d" % (t, counts[t]) for t in sorted(counts))))
        print("bounds\t%d\t%s" % (k, "\t".join(repr(b) for b in d.GetBounds())))
        pd = d.GetPointData()
        for a in range(pd.GetNumberOfArrays()):
            arr = pd.GetArray(a)
            if arr is None:
                continue
            n = arr.GetNumberOfComponents()
            lo, hi = arr.GetRange(0 if n == 1 else -1)
            print("array\t%d\t%s\t%d\t%r\t%r" % (k, arr.GetName(), n, lo, hi))


main()
