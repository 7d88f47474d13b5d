// Pieces that every inflow treatment of the discharge groups shares: the role
// of a group, the cell behind a group face and the terms of one inflow face.
#pragma once

namespace telvo {

enum class GroupRole { None, Outflow, Inflow };
// With discharge q (kg/s): outflow when `Inflow` is 0 or q < 0, inflow when
// `Inflow` is 1 and q > 0, otherwise neither (an inflow group without
// discharge is not even marked).
GroupRole RoleOf(int g, double q);

// The cell behind a group face: `Fcell1`, else `Fcell2`; 0 when the face or
// its cell lies outside the cell list (a list read from a file).
int GroupFaceCell(int face);

// Marks the cell of every face of group g with -g.
void MarkOutflowGroup(int g);

// Whether an inflow carries momentum into the v equation.
enum class VMomentum { Carried, NotCarried };

// The inflow of one face of group g into cell P with mass flux m (kg/(s m2))
// and inflowing values u (velocity along the face normal, m/s), k and
// epsilon: `Cap` += A m and `CdischargeGroup` = g; `Csource` += for
// equation 1 m u `Fvec_x` s A, for 2 m u `Fvec_y` s A (when carried), for 5
// k m A, for 6 eps m A, with s = `Fsign` and A = `Fareas` of the face.
void AddInflowFace(int g, int face, int P, double m, double u, double k, double eps, VMomentum v = VMomentum::Carried);

}  // namespace telvo
