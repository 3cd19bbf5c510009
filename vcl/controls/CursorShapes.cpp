/*
 * Maps the negative standard cursor identifiers to Qt cursor shapes. Some identifiers share a
 * shape: crHourGlass and crSQLWait both give the wait cursor, and crNoDrop and crNo both give the
 * forbidden cursor.
 */
#include "vcl/controls/CursorShapes_p.h"

namespace mox::controls {

Qt::CursorShape CursorToShape(TCursor Cursor) {
    switch (Cursor) {
    case -1: return Qt::BlankCursor;        // crNone
    case -3: return Qt::CrossCursor;        // crCross
    case -4: return Qt::IBeamCursor;        // crIBeam
    case -6: return Qt::SizeBDiagCursor;    // crSizeNESW
    case -7: return Qt::SizeVerCursor;      // crSizeNS
    case -8: return Qt::SizeFDiagCursor;    // crSizeNWSE
    case -9: return Qt::SizeHorCursor;      // crSizeWE
    case -10: return Qt::UpArrowCursor;     // crUpArrow
    case -11: return Qt::WaitCursor;        // crHourGlass
    case -12: return Qt::DragMoveCursor;    // crDrag
    case -13: return Qt::ForbiddenCursor;   // crNoDrop
    case -14: return Qt::SplitHCursor;      // crHSplit
    case -15: return Qt::SplitVCursor;      // crVSplit
    case -16: return Qt::DragCopyCursor;    // crMultiDrag
    case -17: return Qt::WaitCursor;        // crSQLWait
    case -18: return Qt::ForbiddenCursor;   // crNo
    case -19: return Qt::BusyCursor;        // crAppStart
    case -20: return Qt::WhatsThisCursor;   // crHelp
    case -21: return Qt::PointingHandCursor; // crHandPoint
    case -22: return Qt::SizeAllCursor;     // crSizeAll
    // crDefault (0), every positive identifier, the unlisted -2 and -5, and anything below -22
    // show the arrow.
    default: return Qt::ArrowCursor;
    }
}

} // namespace mox::controls
