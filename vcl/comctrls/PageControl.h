#pragma once
// TPageControl and TTabSheet: pages of controls behind tabs, over a QTabWidget. Each sheet is a
// windowed control whose parent is the page control; form resources create the sheets as its
// children. A user's change of tab asks OnChanging first, which may keep the page.
#include <QList>

#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/menus/PopupMenu.h"

class QTabWidget;
class TPageControl;

// OnChanging has the close query's parameters: (Sender, AllowChange).
using TTabChangingEvent = TCloseQueryEvent;

class TTabSheet : public TWinControl {
    Q_OBJECT
    MOX_PUBLISH_FONT
    MOX_PUBLISH_POPUP
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex STORED false)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED false)
    MOX_DEFAULT(Caption, "")
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ImageIndex, 0)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(TabVisible, True)
    MOX_EVENT(TNotifyEvent, OnShow)
    MOX_EVENT(TNotifyEvent, OnHide)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    // The page control the sheet belongs to; setting it makes that control the parent.
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* Value);
    // The position among the page control's sheets.
    int PageIndex() const;
    void SetPageIndex(int Value);
    // The position among the visible tabs, or -1 when the tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);

    void SetParent(TWinControl* AParent) override;
    // Inside its page control the tab widget places the sheet: other bounds are not taken.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    bool WidgetShouldShow() const override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void CMTextChanged(TMessage& Message) override;
    virtual void DoShow();
    virtual void DoHide();

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = 0;
};

class TPageControl : public TWinControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    Q_PROPERTY(TTabSheet* ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(MultiLine, False)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, True)
    MOX_EVENT(TNotifyEvent, OnChange)
    MOX_EVENT(TTabChangingEvent, OnChanging)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return int(pages_.size()); }
    // Raises EListError for a bad index.
    TTabSheet* Pages(int Index) const;
    // The page shown; setting it in code asks no one and raises no event.
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* Page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    void SetActivePageIndex(int Value);
    // The index of the active page among the visible tabs; setting it shows that tab's page.
    int TabIndex() const { return activePage_ ? activePage_->TabIndex() : -1; }
    void SetTabIndex(int Value);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool Value);
    // The next (or previous) page with a visible tab after CurrentPage, wrapping around.
    TTabSheet* FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const;
    void SelectNextPage(bool GoForward);

    QTabWidget* TabWidget() const;

protected:
    // Asks OnChanging whether the page may change; false keeps it.
    virtual bool CanChange();
    // Raises OnChange after the user changed the page.
    virtual void Change();
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int Index);
    // Puts the sheet's tab in the tab widget (or takes it out) to match TabVisible.
    void UpdateTab(TTabSheet* Page);
    void ShowActivePage();
    void TabChanged(int Index);
    TTabSheet* PageOfTab(int Index) const;

    QList<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    bool multiLine_ = false;
    bool syncing_ = false;
};
