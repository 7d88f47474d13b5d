#!/usr/bin/env python3
"""A long backwater reach under the structured-grid surface update ("F 36" 1).

    long_backwater.py ENGINE

A straight channel 4000 m long and 30 m wide, 200 x 2 columns and ten layers
that follow the surface, bed slope 4e-4 in `koordina`, 60 m3/s, ks 0.05 m
("F 16"), slip side walls ("F 70" 1), the outflow end held at 1.5 times the
normal depth by the start surface.  The run must converge within 4000
iterations, every section must carry the discharge within 0.5 % (no water
through the surface), the surface must lie within 1 cm of the
gradually-varied-flow profile of the wall law's friction
(U/u* = 2.5 ln(13.5 h / ks)) and carry no pattern from point to point of
more than 1 cm.  Ends with exit 1 and the figures when one misses.
"""

import importlib.machinery
import importlib.util
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))

LENGTH, WIDTH, COLUMNS_I = 4000.0, 30.0, 200
SLOPE, Q, KS, G = 4e-4, 60.0, 0.05, 9.81
DISCHARGE = 1000.0 * Q  # kg/s through every section
DX = LENGTH / COLUMNS_I


def method_table():
    """The method table's readers of the result and grid files."""
    path = os.path.join(ROOT, "tools", "method-table")
    loader = importlib.machinery.SourceFileLoader("method_table", path)
    spec = importlib.util.spec_from_loader("method_table", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def friction_slope(h):
    """The wall law's friction slope of the wide channel at depth h."""
    q = Q / WIDTH
    ustar = (q / h) / (2.5 * math.log(13.5 * h / KS))
    return ustar * ustar / (G * h)


def normal_depth():
    lo, hi = 0.1, 10.0
    for _ in range(100):
        h = 0.5 * (lo + hi)
        lo, hi = (h, hi) if friction_slope(h) > SLOPE else (lo, h)
    return 0.5 * (lo + hi)


def backwater_depths(h_end, xs):
    """Depths at the stations xs, integrated upstream from the outflow end
    (Runge-Kutta, 1 m steps)."""
    q = Q / WIDTH
    dhdx = lambda h: (SLOPE - friction_slope(h)) / (1.0 - q * q / (G * h ** 3))
    wanted = sorted(xs, reverse=True)
    depths, x, h, step = {}, LENGTH, h_end, 1.0
    while wanted:
        while wanted and x <= wanted[0] + 1e-9:
            depths[wanted.pop(0)] = h
        k1 = dhdx(h)
        k2 = dhdx(h - 0.5 * step * k1)
        k3 = dhdx(h - 0.5 * step * k2)
        k4 = dhdx(h - step * k3)
        h -= step / 6.0 * (k1 + 2 * k2 + 2 * k3 + k4)
        x -= step
    return depths


def write_case(folder, h_end):
    bed_end = -SLOPE * LENGTH
    level_end = bed_end + h_end
    with open(os.path.join(folder, "control"), "w") as f:
        f.write("T long backwater reach: 4000 m x 30 m, bed slope 4e-4, 60 m3/s\n"
                "F 2 UYWHM\n"
                "G 1 %d 4 11 1\n" % (COLUMNS_I + 2) +
                "W 1 50.0 1.0 %.4f\n" % level_end +
                "F 16 %g\nF 70 1\n" % KS +
                "K 1 4000 50000\n"
                "K 3 0.5 0.5 0.5 0.2 0.5 0.5\n"
                "K 5 0 0 0 1 0 0\n"
                "F 64 2\nF 87 0.0\n"
                "F 36 1\n")
    # The start surface: the normal depth upstream, the outflow level where
    # that lies below it.
    hn = normal_depth()
    with open(os.path.join(folder, "koordina"), "w") as f:
        for i in range(1, COLUMNS_I + 2):
            x = DX * (i - 1)
            bed = -SLOPE * x
            for j in range(1, 4):
                f.write("%d %d %.1f %.1f %.4f %.4f\n" % (i, j, x, 0.5 * WIDTH * (j - 1), bed,
                                                         max(bed + hn, level_end)))
    # One block; inflow group 1 across x = 0, outflow group 2 across the end.
    lines = ["1 0 0 1 0 0 0 0", "2 %d 2 3 0 1 11 0 0 0 0 0 0 0 0 0 0 0.0 0.0" % (COLUMNS_I + 1)]
    for inflow, x in ((1, 0.0), (0, LENGTH)):
        lines += ["%d 0 0 1 151 0 2 %.1f 0.0" % (inflow, DISCHARGE), "",
                  "%.1f %.1f" % (x, 0.25 * WIDTH), "%.1f %.1f" % (x, 0.75 * WIDTH)]
    for _ in range(7):
        lines += ["1 0 0 1 151 0 0 0.0 0.0", ""]
    lines += ["0 0 0.0"] * 10
    with open(os.path.join(folder, "unstruc"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    engine = os.path.abspath(sys.argv[1])
    mt = method_table()
    h_end = 1.5 * normal_depth()
    with tempfile.TemporaryDirectory() as folder:
        write_case(folder, h_end)
        with open(os.path.join(folder, "stdout"), "w") as out:
            code = subprocess.run([engine], cwd=folder, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=1500).returncode
        with open(os.path.join(folder, "boogie"), errors="replace") as f:
            log = f.read()
        converged = "Solution converged" in log
        iterations, _, fluxes = mt.read_result(os.path.join(folder, "result"))
        sections = mt.section_discharges(mt.read_unstruc(os.path.join(folder, "unstruc")), fluxes)
        dq = max(abs(v - DISCHARGE) for v in sections.values()) / DISCHARGE
        points = {(int(i), int(j)): (x, bed, z) for (i, j, x, _, bed, z)
                  in mt.read_points(os.path.join(folder, "koordina.t"))}
    # The pattern: a point against the mean of its neighbours along i, and
    # the middle line against the two walls.
    last = COLUMNS_I + 1
    along = max(abs(points[(i, j)][2] - 0.5 * (points[(i - 1, j)][2] + points[(i + 1, j)][2]))
                for i in range(2, last) for j in (1, 2, 3))
    across = max(abs(points[(i, 2)][2] - 0.5 * (points[(i, 1)][2] + points[(i, 3)][2]))
                 for i in range(1, last + 1))
    stations = [0.0, 1000.0, 2000.0, 3000.0]
    expected = backwater_depths(h_end, stations)
    depth_error = 0.0
    for x in stations:
        i = int(round(x / DX)) + 1
        depth = points[(i, 2)][2] - points[(i, 2)][1]
        depth_error = max(depth_error, abs(depth - expected[x]))
        print("x %6.0f m: depth %.4f m, gradually varied flow %.4f m" % (x, depth, expected[x]))
    print("exit %s, converged %s after %s iterations, sections within %.3f %%, pattern %.4f m along, "
          "%.4f m across, depth within %.4f m" % (code, converged, iterations,
                                                   100 * dq, along, across, depth_error))
    ok = code == 0 and converged and dq < 0.005 and along < 0.01 and across < 0.01 and depth_error < 0.01
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
