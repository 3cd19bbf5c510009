#pragma once
// The enumerations, sets and event types of the standard controls.
#include <QFlags>
#include <QMetaType>
#include <QObject>
#include <functional>

#include "vcl/Types.h"
#include "vcl/classes/Alignment.h"
#include "vcl/classes/Events.h"

namespace StdCtrls {
Q_NAMESPACE

// Where a label puts its text vertically.
enum TTextLayout {
    tlTop,
    tlCenter,
    tlBottom
};
Q_ENUM_NS(TTextLayout)

// The case an edit forces typed text into.
enum TEditCharCase {
    ecNormal,
    ecUpperCase,
    ecLowerCase
};
Q_ENUM_NS(TEditCharCase)

enum TScrollStyle {
    ssNone,
    ssHorizontal,
    ssVertical,
    ssBoth
};
Q_ENUM_NS(TScrollStyle)

enum TCheckBoxState {
    cbUnchecked,
    cbChecked,
    cbGrayed
};
Q_ENUM_NS(TCheckBoxState)

enum TListBoxStyle {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};
Q_ENUM_NS(TListBoxStyle)

enum TComboBoxStyle {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};
Q_ENUM_NS(TComboBoxStyle)

// What the platform says of an item it asks the control to draw.
enum TOwnerDrawStateFlag {
    odSelected = 1 << 0,
    odGrayed = 1 << 1,
    odDisabled = 1 << 2,
    odChecked = 1 << 3,
    odFocused = 1 << 4,
    odDefault = 1 << 5,
    odHotLight = 1 << 6,
    odInactive = 1 << 7,
    odNoAccel = 1 << 8,
    odNoFocusRect = 1 << 9,
    odReserved1 = 1 << 10,
    odReserved2 = 1 << 11,
    odComboBoxEdit = 1 << 12,
};
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_FLAG_NS(TOwnerDrawState)

} // namespace StdCtrls
Q_DECLARE_OPERATORS_FOR_FLAGS(StdCtrls::TOwnerDrawState)
using StdCtrls::TTextLayout;
using enum StdCtrls::TTextLayout;
using StdCtrls::TEditCharCase;
using enum StdCtrls::TEditCharCase;
using StdCtrls::TScrollStyle;
using enum StdCtrls::TScrollStyle;
using StdCtrls::TCheckBoxState;
using enum StdCtrls::TCheckBoxState;
using StdCtrls::TListBoxStyle;
using enum StdCtrls::TListBoxStyle;
using StdCtrls::TComboBoxStyle;
using enum StdCtrls::TComboBoxStyle;
using StdCtrls::TOwnerDrawStateFlag;
using enum StdCtrls::TOwnerDrawStateFlag;
using StdCtrls::TOwnerDrawState;

// Which side of a check box or radio button its caption is on: taLeftJustify or taRightJustify.
using TLeftRight = TAlignment;

class TWinControl;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
Q_DECLARE_METATYPE(TDrawItemEvent)
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;
Q_DECLARE_METATYPE(TMeasureItemEvent)
