#pragma once
// The properties that nearly every control publishes, declared once. A publishing class writes
// MOX_PUBLISH_COMMON (or the smaller groups) in its declaration instead of copying the Q_PROPERTY
// and default lines; moc expands these macros like any other. A default that differs for one class
// is declared again after the group (MOX_DEFAULT(Visible, False)): the last declaration wins.
// Color, ParentColor and TabStop have no default here: it differs between controls, so each
// publishing class declares it.
#include "vcl/classes/Published.h"

// Where the control sits, whether it shows and answers, and its hints.
#define MOX_PUBLISH_CONTROL                                                                            \
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)                               \
    MOX_DEFAULT(Anchors, [akLeft, akTop])                                                              \
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)                    \
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)                                             \
    MOX_DEFAULT(Enabled, True)                                                                         \
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)                        \
    MOX_DEFAULT(ParentShowHint, True)                                                                  \
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)                                          \
    MOX_DEFAULT(ShowHint, False)                                                                       \
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)                                             \
    MOX_DEFAULT(Visible, True)

#define MOX_PUBLISH_FONT                                                                               \
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)                                                    \
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)                                    \
    MOX_DEFAULT(ParentFont, True)

// The defaults of Color and ParentColor are the publishing class's.
#define MOX_PUBLISH_COLOR                                                                              \
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)                                                 \
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)

#define MOX_PUBLISH_DRAG                                                                               \
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)                                 \
    MOX_DEFAULT(DragCursor, -12)                                                                       \
    Q_PROPERTY(Controls::TDragKind DragKind READ DragKind WRITE SetDragKind)                           \
    MOX_DEFAULT(DragKind, dkDrag)                                                                      \
    Q_PROPERTY(Controls::TDragMode DragMode READ DragMode WRITE SetDragMode)                           \
    MOX_DEFAULT(DragMode, dmManual)

#define MOX_PUBLISH_BIDI                                                                               \
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)                           \
    MOX_DEFAULT(BiDiMode, bdLeftToRight)                                                               \
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE SetParentBiDiMode)                        \
    MOX_DEFAULT(ParentBiDiMode, True)

#define MOX_PUBLISH_POPUP Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)

// The default of TabStop is the publishing class's.
#define MOX_PUBLISH_TABS                                                                               \
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)                                           \
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

// The three-dimensional border look (no visual effect on Linux; see TWinControl::Ctl3D). Ctl3D is
// stored whenever ParentCtl3D is off, whatever its value (it has no default), and never while it is
// on: an inherited look is not written, and a control that keeps its own look reads back with it
// although its parent's differs.
#define MOX_PUBLISH_CTL3D                                                                              \
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)                                                   \
    MOX_STORED(Ctl3D, IsCtl3DStored)                                                                   \
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)                                 \
    MOX_DEFAULT(ParentCtl3D, True)

// The input method editor (see TWinControl::ImeMode).
#define MOX_PUBLISH_IME                                                                                \
    Q_PROPERTY(Controls::TImeMode ImeMode READ ImeMode WRITE SetImeMode)                               \
    MOX_DEFAULT(ImeMode, imDontCare)                                                                   \
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)                                          \
    MOX_DEFAULT(ImeName, "")

// The set that the standard controls publish in common.
#define MOX_PUBLISH_COMMON                                                                             \
    MOX_PUBLISH_CONTROL                                                                                \
    MOX_PUBLISH_FONT                                                                                   \
    MOX_PUBLISH_COLOR                                                                                  \
    MOX_PUBLISH_DRAG                                                                                   \
    MOX_PUBLISH_BIDI                                                                                   \
    MOX_PUBLISH_POPUP
