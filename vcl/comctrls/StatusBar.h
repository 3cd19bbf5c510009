#pragma once
// TStatusBar: a bar along the bottom of a form with text panels side by side, or one simple panel
// across it. With AutoHint it shows the application's hint of the control under the mouse.
#include <memory>

#include "vcl/classes/Alignment.h"
#include "vcl/classes/Collection.h"
#include "vcl/comctrls/ComCtrlsTypes.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/menus/PopupMenu.h"

class TStatusBar;
class TApplicationEvents;

class TStatusPanel : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(ComCtrls::TStatusPanelBevel Bevel READ Bevel WRITE SetBevel)
    Q_PROPERTY(ComCtrls::TStatusPanelStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(Bevel, pbLowered)
    MOX_DEFAULT(Style, psText)
    MOX_DEFAULT(Text, "")
    MOX_DEFAULT(Width, 50)
public:
    explicit TStatusPanel(TCollection* Collection);
    void Assign(TPersistent* Source) override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle Value);
    String Text() const { return text_; }
    void SetText(const String& Value);
    int Width() const { return width_; }
    void SetWidth(int Value);

protected:
    String GetDisplayName() const override;

private:
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    TStatusPanelStyle style_ = psText;
    String text_;
    int width_ = 50;
};

class TStatusPanels : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TStatusPanels(TStatusBar* StatusBar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }
    TStatusPanel* operator[](int Index) const { return Items(Index); }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* statusBar_;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;
Q_DECLARE_METATYPE(TDrawPanelEvent)

class TStatusBar : public TCustomControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(TCollection* Panels READ PanelsCollection WRITE SetPanels)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)
    MOX_DEFAULT(Align, alBottom)
    MOX_DEFAULT(AutoHint, False)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(SimplePanel, False)
    MOX_DEFAULT(SimpleText, "")
    MOX_DEFAULT(SizeGrip, True)
    MOX_EVENT(TDrawPanelEvent, OnDrawPanel)
    MOX_EVENT(TNotifyEvent, OnHint)
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return panels_.get(); }
    TCollection* PanelsCollection() const { return panels_.get(); }
    void SetPanels(TCollection* Value) { panels_->Assign(Value); }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool Value);
    String SimpleText() const { return simpleText_; }
    void SetSimpleText(const String& Value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool Value);
    // Shows the application's hint (its long part) in the simple panel, or in the first panel.
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool Value);

    // The rectangle of a panel in the bar; the last panel reaches the right edge.
    TRect PanelRect(int Index) const;

protected:
    void Paint() override;
    // Draws an owner-drawn panel: raises OnDrawPanel.
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect);
    // The application's hint changed: raises OnHint, or without a handler shows the hint.
    virtual void DoHint();
    void WMSize(TMessage& Message) override;

private:
    void DrawText(const String& Text, TRect Rect, TAlignment Alignment);

    std::unique_ptr<TStatusPanels> panels_;
    std::unique_ptr<TApplicationEvents> hintEvents_;
    bool simplePanel_ = false;
    String simpleText_;
    bool sizeGrip_ = true;
    bool autoHint_ = false;
};
