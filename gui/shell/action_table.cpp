/*
 * Holds the contents of the main window's menus and its keyboard accelerators as two constant
 * tables, and finds the accelerator row for a key press. The menu tree is written flat: a popup
 * row opens a level, an end row closes it, and the order of the rows is the order in the menus.
 * The two tables are joined only by the command id, so a key named in a menu label does nothing
 * unless the accelerator table has a row for it. The accelerator table is searched from the top,
 * which makes its order part of its meaning. Both tables are constants, so no call has to come
 * before another.
 */
#include "gui/shell/action_table.h"

namespace telvo {

namespace {

// Opens a level: the rows after it belong to this popup until its own End(), and popups may nest.
// In "C&ompute", Popup("Pause") is followed by eight items; the first End() closes Pause, so "Go"
// is an item of Compute again, and the next End() closes Compute. The id is 0 because a popup runs
// no command. An ampersand in the text marks the letter after it as the mnemonic.
constexpr MenuRow Popup(const char* text) { return {MenuRowKind::Popup, 0, text}; }
// The id, not the text, identifies the command: "1" stands in several popups and "Pressure" in
// two, each time with another id. Ids need not follow the order of the items (in "Group no.", "8"
// is 32847 and "9" is 32926), so don't compute one from an item's position. The part of the text
// after the tab is only a label; when a key changes, change it here and in kAccel128.
constexpr MenuRow Item(int id, const char* text) { return {MenuRowKind::Item, id, text}; }
// Has no id and a null text, so a reader of the table must look at the row's kind before it uses
// the text. A separator may also stand outside every popup: the last row of kMenu128 comes after
// the End() of "Roughness", with no level open.
constexpr MenuRow Separator() { return {MenuRowKind::Separator, 0, nullptr}; }
// Closes the innermost popup still open, so each Popup() needs exactly one. If the End() of
// "Pause" were left out, "Go" would fall into Pause, the next End() would close Pause instead of
// Compute, and the menus after it would land one level too deep. It does not mark the end of the
// table, which is known from the array's length.
constexpr MenuRow End() { return {MenuRowKind::End, 0, nullptr}; }

// Menu 128: sixteen top-level menus, then one separator on the bar.
constexpr MenuRow kMenu128[] = {
    Popup("&File"),
      Item(32774, "Read unstruc file"),
      Item(32775, "Write unstruc file"),
      Separator(),
      Item(32825, "Read result file"),
      Item(32826, "Write result file"),
      Separator(),
      Item(32827, "Read compres/con2res"),
      Item(32828, "Write compres/con2res"),
      Separator(),
      Item(32824, "Write control.new"),
      Item(32831, "Make porosity file"),
      Item(32832, "Write geodata file"),
      Separator(),
      Item(32958, "Write 2D Tecplot/ParaView"),
      Item(32961, "Write 3D Tecplot file"),
      Item(32987, "Write 3D ParaView.vtk"),
      Item(33006, "Write NagelPtk file"),
      Item(33031, "Write geometry STL files"),
      Item(33064, "Write bedrough.t file"),
      Separator(),
      Item(57665, "E&xit"),
    End(),
    Popup("&View"),
      Item(32852, "&Update \tF10"),
      Separator(),
      Item(32851, "&Text \tCTRL+T"),
      Separator(),
      Item(32771, "&Map\tCTRL+M"),
      Item(32772, "Profile &I \tCTRL+I"),
      Item(32833, "Profile &J \tCTRL+J"),
      Item(32937, "ContourProfile I"),
      Item(32938, "ContourProfile J"),
      Item(32939, "VerifyProfile"),
      Separator(),
      Item(32773, "GridEditor \tCTRL+G"),
      Item(32834, "DischargeEditor"),
      Item(32948, "RoughnessEditor \tCTRL+R"),
      Separator(),
      Item(32928, "Waterflow parameters"),
      Item(32929, "Sediment parameters"),
      Item(32930, "Grid parameters"),
      Separator(),
      // Ctrl+P prints (the first binding of the key wins): the label shows no key.
      Item(32856, "Geodata points"),
      Item(32934, "Black lines"),
      Item(32984, "Nested blocks \tALT+N"),
      Item(32985, "Legend \tALT+L"),
      Item(32994, "TELVO 1 inflow/outflow \tALT+I"),
      Popup("Geodata Point Interval"),
        Item(32997, "1"),
        Item(32998, "10"),
        Item(32999, "100"),
        Item(33000, "1000"),
        Item(33001, "10000"),
        Item(33002, "100000"),
        Item(33003, "1000000"),
      End(),
      Item(33071, "Squares/Contour"),
    End(),
    Popup("C&ompute"),
      Item(32785, "Waterflow"),
      Item(32786, "Sediments"),
      Item(32787, "Waterquality"),
      Separator(),
      Popup("Pause"),
        Item(42966, "Before grid generation"),
        Item(32969, "After grid generation"),
        Item(32970, "Before SIMPLE corrections"),
        Item(32971, "After SIMPLE corrections"),
        Item(32974, "Before variable interpolation"),
        Item(32975, "After variable interpolation"),
        Item(33022, "One inner loop    \tF3"),
        Item(33024, "One outer loop \tF4"),
      End(),
      Item(32973, "Go"),
    End(),
    Popup("&Move"),
      Item(32781, "&Up \tarrow up"),
      Item(32782, "&Down \tarrow down"),
      Item(32783, "&Left \t<-"),
      Item(32784, "&Right \t->"),
      Item(32932, "Home \tSHIFT+Home"),
    End(),
    Popup("&Scale"),
      Item(32777, "&Enlarge \tPgUp"),
      Item(32778, "&Shrink \tPgDn"),
      Item(32779, "Thin\tCTRL <-"),
      Item(32780, "Thick \tCTRL ->"),
      Item(32940, "&Higher\tCTRL+arrow up"),
      Item(32941, "&Lower\tCTRL+arrow down"),
      Item(32802, "&Back \tHome"),
      Separator(),
      Item(32854, "VariableEnlarge \tF8"),
      Item(32855, "VariableShrink \tF7"),
      Separator(),
      Item(32951, "Contour line values"),
      Item(32986, "Logarithmic contour"),
    End(),
    Popup("&Level/Profile"),
      Item(32922, "Increase by 1 \tF12"),
      Item(32923, "Decrease by 1 \tF11"),
    End(),
    Popup("Sediment variables"),
      Item(32817, "Sediment concentration"),
      Item(32818, "Bed changes"),
      Item(32819, "Bedform height"),
      Item(32822, "Bed sediment fraction"),
      Popup("Bed sediment sieve"),
        Item(32867, "D90"),
        Item(32868, "D85"),
        Item(32869, "D75"),
        Item(32870, "D65"),
        Item(32871, "D50"),
        Item(32872, "D25"),
        Item(32873, "D15"),
        Item(33062, "D10"),
      End(),
      Popup("Sediment size"),
        Item(32927, "Sum"),
        Separator(),
        Item(32874, "1"),
        Item(32875, "2"),
        Item(32876, "3"),
        Item(32877, "4"),
        Item(32878, "5"),
        Item(32879, "6"),
        Item(32880, "7"),
        Item(32881, "8"),
        Item(32882, "9"),
        Item(32883, "10"),
      End(),
      Item(33030, "Pot. sediment conc."),
      Separator(),
      Item(33029, "Secondary current angle"),
      Item(33028, "Bed slope"),
      Separator(),
      Popup("Bed layer number"),
        Item(33045, "Top"),
        Item(33046, "Top-1"),
        Item(33047, "Top-2"),
        Item(33048, "Top-3"),
        Item(33063, "Lowest"),
        Item(33049, "One down"),
        Item(33050, "One up"),
      End(),
      Item(32820, "Sediment thickness"),
      Item(32936, "Bed thickness"),
      Item(32950, "Bed layer thickness"),
      Item(33043, "Bed solid fraction"),
      Separator(),
      Item(33015, "Debug information"),
      Separator(),
      Popup("Stresses"),
        Item(33036, "Sxx"),
        Item(33037, "Txy"),
        Item(33038, "Txz"),
        Item(33039, "Syy"),
        Item(33040, "Szz"),
        Item(33041, "Tyx"),
      End(),
    End(),
    Popup("&Variable"),
      Item(32803, "Velocity vectors \tALT+V"),
      Item(32935, "Surface+Bed Vectors"),
      Separator(),
      Item(32804, "Horizontal velocity"),
      Item(32805, "Vertical velocity"),
      Item(32806, "Pressure"),
      Item(32807, "Horizontal diffusion"),
      Item(32979, "Vertical diffusion"),
      Item(32808, "Kinetic energy"),
      Item(32809, "Epsilon"),
      Separator(),
      Item(32810, "Grid \tALT+G"),
      Item(32811, "Cell numbers"),
      Item(32945, "Vertical number of cells"),
      Separator(),
      Item(32812, "Bed shear stress"),
      Item(32813, "Roughness"),
      Item(32814, "Depth"),
      Item(32816, "Bed level"),
      Item(32815, "Water level"),
      Item(32946, "Roughness/Depth"),
      Item(32952, "Froude number"),
      Item(32977, "Reynolds number"),
      Item(32953, "Depth-averaged velocity"),
      Separator(),
      Popup("Water quality"),
        Item(32857, "1"),
        Item(32858, "2"),
        Item(32859, "3"),
        Item(32860, "4"),
        Item(32861, "5"),
        Item(32862, "6"),
        Item(32863, "7"),
        Item(32864, "8"),
        Item(32865, "9"),
        Item(32866, "10"),
      End(),
      Separator(),
      Item(32954, "Vegetation"),
      Separator(),
      Popup("Residual"),
        Item(32960, "Horiz. velocity"),
        Item(32963, "Vert. velocity"),
        Item(32965, "Pressure"),
        Item(32967, "Turb. kin. en."),
        Item(32968, "Epsilon"),
      End(),
    End(),
    Popup("&Blocks"),
      Item(32793, "Add block"),
      Item(32794, "Size block"),
      Item(32795, "Resize block"),
      Popup("Select block"),
        Item(32888, "All"),
        Separator(),
        Item(32889, "1"),
        Item(32890, "2"),
        Item(32891, "3"),
        Item(32892, "4"),
        Item(32893, "5"),
        Item(32894, "6"),
        Item(32895, "7"),
        Item(32896, "8"),
        Item(32897, "9"),
        Item(32898, "10"),
      End(),
      Item(33020, "Add block from koosurf"),
      Item(33027, "Delete last block"),
      Separator(),
      Item(32796, "Size nested block"),
      Item(32797, "Resize nested block"),
      Item(33021, "Add nested block from koosurf"),
      Item(33058, "Size nested block level 2"),
      Item(33061, "Add nested block l.2 from koosurf"),
      Separator(),
      Item(32798, "Connect points mode"),
      Item(32799, "Delete last connection"),
      Separator(),
      Item(32990, "Rotate+ \tALT+R"),
      Item(32991, "Rotate- \tALT+T"),
    End(),
    Popup("&Define"),
      Item(32801, "Give coordinates"),
      Separator(),
      Item(32906, "Set Deletegeodata mode"),
      Item(32907, "Set Addgeodata mode"),
      Item(33007, "Add 5 geodatapoints"),
      Item(33008, "View geodata point info"),
      Separator(),
      Item(32981, "Set Surfacepoint"),
      Item(32982, "Delete last Surfacepoint"),
      Separator(),
      Item(32776, "Set NoMovePoints mode"),
      Item(32908, "Delete NoMovePoint"),
      Separator(),
      Item(32885, "Attract to cross-section I"),
      Item(32886, "Attract to long. profile J"),
      Item(32909, "Attract to point I"),
      Item(32933, "Attract to point J"),
    End(),
    Popup("&Generate"),
      Item(32788, "&Boundary"),
      Item(32988, "Sector"),
      Separator(),
      Item(32789, "&Elliptic"),
      Item(32790, "Transfinite&I"),
      Item(32791, "Transfinite&J"),
      Separator(),
      Item(32983, "Surface"),
      Item(32944, "Bed levels"),
      Separator(),
      Item(32792, "&3D Grid"),
    End(),
    Popup("Side discharge"),
      Popup("Group no."),
        Item(32840, "1"),
        Item(32841, "2"),
        Item(32842, "3"),
        Item(32843, "4"),
        Item(32844, "5"),
        Item(32845, "6"),
        Item(32846, "7"),
        Item(32847, "8"),
        Item(32926, "9"),
      End(),
      Item(32837, "Values"),
      Item(32838, "Add areas"),
      Item(32980, "Add area series 10"),
      Item(33005, "Add area series 100"),
      Item(32839, "Remove last area\tF2"),
      Item(33004, "Remove all areas"),
    End(),
    Popup("Surface source"),
      Item(32848, "Values"),
      Item(32849, "Add areas"),
      Item(32850, "Remove last area"),
    End(),
    Popup("&Print"),
      Item(57607, "&Print...\tCtrl+P"),
      Item(57609, "Print Pre&view"),
      Item(57606, "P&rint Setup..."),
      Separator(),
      Item(32942, "Copy to clipboard"),
    End(),
    Popup("&Help"),
      Item(57667, "&Help Topics"),
      Separator(),
      Item(57664, "&About telvo2w..."),
    End(),
    Popup("Roughness"),
      // No accelerator: the label shows no key.
      Item(32949, "Set"),
      Item(33065, "One cell"),
      Item(33066, "9 cells"),
      Item(33067, "25 cells"),
      Item(33068, "49 cells"),
      Item(33069, "81 cells"),
      Item(33070, "225 cells"),
    End(),
    Separator(),
};

// A row with this value asks that no Shift, Ctrl, Alt or Meta is held; it does not mean that
// modifiers are ignored. Home alone therefore gives 32802, while Shift+Home passes that row by and
// gives 32932.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Asks for Ctrl and nothing else: Ctrl+M gives 32771, but Ctrl+Shift+M matches no row. A key with
// two modifiers would need a row of its own with both flags joined.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Alt is also the key of the menu mnemonics, and a row here takes precedence, because the event
// filter claims the key first. Alt+G gives the Grid command 32810 and does not open "&Generate";
// Alt+F has no row and is left to "&File". Before adding an Alt row, check which top-level
// mnemonic it would hide.
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// Shift is compared like the other modifiers, so F1 (57670) and Shift+F1 (57669) can be separate
// commands, and Shift with a key that has only a plain row, such as F2, finds nothing.
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Accelerator table 128.  The framework's own keys come first (which is why
// Ctrl+P prints rather than showing the geodata points), then the program's
// keys in the order of their ids, so that F4 is the last entry.
constexpr AcceleratorRow kAccel128[] = {
    {Qt::Key_N, kCtrl, 57600},           // New
    {Qt::Key_O, kCtrl, 57601},           // Open
    {Qt::Key_S, kCtrl, 57603},           // Save
    {Qt::Key_P, kCtrl, 57607},           // Print
    {Qt::Key_C, kCtrl, 57634},           // Copy (no handler)
    {Qt::Key_Insert, kCtrl, 57634},
    {Qt::Key_X, kCtrl, 57635},           // Cut (no handler)
    {Qt::Key_Delete, kShift, 57635},
    {Qt::Key_V, kCtrl, 57637},           // Paste (no handler)
    {Qt::Key_Insert, kShift, 57637},
    {Qt::Key_Backspace, kAlt, 57643},    // Undo (no handler)
    {Qt::Key_F6, kNone, 57680},          // next pane: a single pane
    {Qt::Key_F6, kShift, 57681},         // previous pane
    {Qt::Key_F1, kNone, 57670},          // help
    {Qt::Key_F1, kShift, 57669},         // context help
    {Qt::Key_M, kCtrl, 32771},           // Map
    {Qt::Key_I, kCtrl, 32772},           // Profile I
    {Qt::Key_G, kCtrl, 32773},           // GridEditor
    {Qt::Key_PageUp, kNone, 32777},      // Enlarge
    {Qt::Key_PageDown, kNone, 32778},    // Shrink
    {Qt::Key_Left, kCtrl, 32779},        // Thin
    {Qt::Key_Right, kCtrl, 32780},       // Thick
    {Qt::Key_Up, kNone, 32781},          // Up
    {Qt::Key_Down, kNone, 32782},        // Down
    {Qt::Key_Left, kNone, 32783},        // Left
    {Qt::Key_Right, kNone, 32784},       // Right
    {Qt::Key_Home, kNone, 32802},        // Back
    {Qt::Key_V, kAlt, 32803},            // Velocity vectors
    {Qt::Key_G, kAlt, 32810},            // Grid
    {Qt::Key_J, kCtrl, 32833},           // Profile J
    {Qt::Key_F2, kNone, 32839},          // Remove last area
    {Qt::Key_T, kCtrl, 32851},           // Text
    {Qt::Key_F10, kNone, 32852},         // Update
    {Qt::Key_F8, kNone, 32854},          // VariableEnlarge
    {Qt::Key_F7, kNone, 32855},          // VariableShrink
    {Qt::Key_P, kCtrl, 32856},           // Geodata points: never reached, Print is first
    {Qt::Key_F12, kNone, 32922},         // Increase by 1
    {Qt::Key_F11, kNone, 32923},         // Decrease by 1
    {Qt::Key_Home, kShift, 32932},       // Home
    {Qt::Key_Up, kCtrl, 32940},          // Higher
    {Qt::Key_Down, kCtrl, 32941},        // Lower
    {Qt::Key_R, kCtrl, 32948},           // RoughnessEditor
    {Qt::Key_Down, kAlt, 32955},         // FineDown
    {Qt::Key_Left, kAlt, 32956},         // FineLeft
    {Qt::Key_Up, kAlt, 32957},           // FineUp
    {Qt::Key_Right, kAlt, 32959},        // FineRight
    {Qt::Key_PageDown, kAlt, 32962},     // FineShrink
    {Qt::Key_PageUp, kAlt, 32964},       // FineEnlarge
    {Qt::Key_N, kAlt, 32984},            // Nested blocks
    {Qt::Key_L, kAlt, 32985},            // Legend
    {Qt::Key_R, kAlt, 32990},            // Rotate+
    {Qt::Key_T, kAlt, 32991},            // Rotate-
    {Qt::Key_I, kAlt, 32994},            // TELVO 1 inflow/outflow
    {Qt::Key_F3, kNone, 33022},          // One inner loop
    {Qt::Key_F4, kNone, 33024},          // One outer loop
};

// The modifiers that count in a match; other flags are dropped before the comparison. Ctrl with
// the keypad's left arrow arrives as Ctrl plus the keypad flag, is cut down to Ctrl and finds
// 32779. Meta stays in the mask although no row uses it, so that Meta+F2 does not run the command
// of plain F2.
constexpr Qt::KeyboardModifiers kCompared = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

// The span looks into the constant array without copying it and takes its length from it, so a row
// added to the table needs no count changed elsewhere. It stays valid for the whole run.
std::span<const MenuRow> MenuTable() { return kMenu128; }

// Gives the rows in search order, including those that an earlier row hides: a caller that walks
// them meets Ctrl+P twice, first with 57607, then with 32856. It must let the first one win to
// agree with MatchAccelerator.
std::span<const AcceleratorRow> AcceleratorTable() { return kAccel128; }

// Takes the key code and the modifiers as the key event reports them and keeps no state. The event
// filter relies on this: it asks once for the shortcut override and again for the key press, and
// must get the same row both times, or it would claim a key and then not run it. The row returned
// belongs to the table; the caller does not free it.
const AcceleratorRow* MatchAccelerator(int key, Qt::KeyboardModifiers modifiers) {
  // Keypad arrows carry the keypad flag; they are the same keys here.
  modifiers &= kCompared;
  // The loop variable must be a reference, since its address is returned; with a copy the pointer
  // would dangle once the function returns. The first equal row ends the search, so a new row for
  // a key already bound has no effect below the old one and replaces it above.
  for (const AcceleratorRow& a : kAccel128)
    if (a.key == key && a.modifiers == modifiers) return &a;
  // No row has this key with exactly these modifiers, as for M pressed alone. The event filter
  // then lets the event through, so typing and the remaining menu mnemonics still work; callers
  // must test for null before they read the id.
  return nullptr;
}

}  // namespace telvo
