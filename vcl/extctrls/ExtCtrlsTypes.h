#pragma once
// The enumerations of the panels, bevels, splitters and shapes.
#include <QObject>

namespace ExtCtrls {
Q_NAMESPACE

// How a panel's bevel looks: none, pressed in, standing out, or a flat gap of its width.
enum TBevelCut {
    bvNone,
    bvLowered,
    bvRaised,
    bvSpace
};
Q_ENUM_NS(TBevelCut)

// Which lines a bevel draws.
enum TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
Q_ENUM_NS(TBevelShape)
enum TBevelStyle {
    bsLowered,
    bsRaised
};
Q_ENUM_NS(TBevelStyle)

// What a splitter shows while it is dragged: nothing, a line, the new layout at once, or a hatched bar.
enum TResizeStyle {
    rsNone,
    rsLine,
    rsUpdate,
    rsPattern
};
Q_ENUM_NS(TResizeStyle)

enum TShapeType {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle
};
Q_ENUM_NS(TShapeType)

} // namespace ExtCtrls
using ExtCtrls::TBevelCut;
using enum ExtCtrls::TBevelCut;
using ExtCtrls::TBevelShape;
using enum ExtCtrls::TBevelShape;
using ExtCtrls::TBevelStyle;
using enum ExtCtrls::TBevelStyle;
using ExtCtrls::TResizeStyle;
using enum ExtCtrls::TResizeStyle;
using ExtCtrls::TShapeType;
using enum ExtCtrls::TShapeType;
