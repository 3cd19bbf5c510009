#pragma once
// The enumerations of the common controls.
#include <QFlags>
#include <QObject>

namespace ComCtrls {
Q_NAMESPACE

enum TStatusPanelBevel {
    pbNone,
    pbLowered,
    pbRaised
};
Q_ENUM_NS(TStatusPanelBevel)
enum TStatusPanelStyle {
    psText,
    psOwnerDraw
};
Q_ENUM_NS(TStatusPanelStyle)

enum TProgressBarOrientation {
    pbHorizontal,
    pbVertical
};
Q_ENUM_NS(TProgressBarOrientation)

enum TViewStyle {
    vsIcon,
    vsSmallIcon,
    vsList,
    vsReport
};
Q_ENUM_NS(TViewStyle)
// What changed in a list item.
enum TItemChange {
    ctText,
    ctImage,
    ctState
};
Q_ENUM_NS(TItemChange)

// The state of an item being custom drawn.
enum TCustomDrawStateFlag {
    cdsSelected = 1 << 0,
    cdsGrayed = 1 << 1,
    cdsDisabled = 1 << 2,
    cdsChecked = 1 << 3,
    cdsFocused = 1 << 4,
    cdsDefault = 1 << 5,
    cdsHot = 1 << 6,
    cdsMarked = 1 << 7,
    cdsIndeterminate = 1 << 8,
};
Q_DECLARE_FLAGS(TCustomDrawState, TCustomDrawStateFlag)
Q_FLAG_NS(TCustomDrawState)
// The stage of custom drawing: before the item's default drawing, or after it.
enum TCustomDrawStage {
    cdPrePaint,
    cdPostPaint,
    cdPreErase,
    cdPostErase
};
Q_ENUM_NS(TCustomDrawStage)

// How a node is placed by the nodes' Add and Insert operations.
enum TNodeAttachMode {
    naAdd,
    naAddFirst,
    naAddChild,
    naAddChildFirst,
    naInsert
};
Q_ENUM_NS(TNodeAttachMode)

} // namespace ComCtrls
Q_DECLARE_OPERATORS_FOR_FLAGS(ComCtrls::TCustomDrawState)
using ComCtrls::TStatusPanelBevel;
using enum ComCtrls::TStatusPanelBevel;
using ComCtrls::TStatusPanelStyle;
using enum ComCtrls::TStatusPanelStyle;
using ComCtrls::TProgressBarOrientation;
using enum ComCtrls::TProgressBarOrientation;
using ComCtrls::TViewStyle;
using enum ComCtrls::TViewStyle;
using ComCtrls::TItemChange;
using enum ComCtrls::TItemChange;
using ComCtrls::TCustomDrawStateFlag;
using enum ComCtrls::TCustomDrawStateFlag;
using ComCtrls::TCustomDrawState;
using ComCtrls::TCustomDrawStage;
using enum ComCtrls::TCustomDrawStage;
using ComCtrls::TNodeAttachMode;
using enum ComCtrls::TNodeAttachMode;
