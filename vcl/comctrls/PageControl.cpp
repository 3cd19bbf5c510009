/*
 * Keeps a TPageControl's ordered list of TTabSheet pages in step with the tabs of a QTabWidget. A
 * sheet joins or leaves a control through SetParent, which calls InsertPage or RemovePage.
 * UpdateTab then inserts, renames or removes the sheet's tab, and ShowActivePage makes the active
 * sheet's widget current and reapplies each sheet's visibility. Tab changes made here run inside
 * Synced with syncing_, the flag the currentChanged handler checks before reacting. A tab the user
 * picks goes through TabChanged, which consults OnChanging and either switches pages and raises
 * OnChange or puts the old tab back.
 */
#include "vcl/comctrls/PageControl.h"

#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Errors.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/comctrls/SyncedStep_p.h"

using mox::comctrls::Synced;

namespace {
// Runs at static initialization to register both classes; the bool exists only so the call has an
// initializer to run in.
const bool registered = (RegisterClasses<TPageControl, TTabSheet>(), true);
} // namespace

// ---- sheets ----------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetColor(clBtnFace);
}

TTabSheet::~TTabSheet() {
    Destroying();
    // Unlinks the sheet so pages_ keeps no pointer to it. If it was active, another page is
    // activated first.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
    // Reparenting alone is enough, because SetParent does the page bookkeeping.
    SetParent(Value);
}

void TTabSheet::SetParent(TWinControl* AParent) {
    // Leaves the old control before reparenting. The insert is skipped when the sheet is already
    // on pc, so setting the same parent again changes no page list.
    if (pageControl_ && AParent != pageControl_) pageControl_->RemovePage(this);
    TWinControl::SetParent(AParent);
    if (auto* pc = qobject_cast<TPageControl*>(AParent); pc && pageControl_ != pc) pc->InsertPage(this);
}

void TTabSheet::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // While both handles exist the QTabWidget places the sheet, so the requested bounds are
    // replaced by the widget's current geometry.
    if (pageControl_ && HandleAllocated() && pageControl_->HandleAllocated()) {
        const QRect g = ControlWidget()->geometry();
        TWinControl::SetBounds(g.x(), g.y(), g.width(), g.height());
        return;
    }
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

int TTabSheet::PageIndex() const {
    // Counts pages whose tabs are hidden too; -1 when the sheet is on no control.
    return pageControl_ ? int(pageControl_->pages_.indexOf(this)) : -1;
}

void TTabSheet::SetPageIndex(int Value) {
    if (pageControl_) pageControl_->MovePage(this, Value);
}

// Counts only earlier pages with visible tabs. For pages A (visible), B (hidden) and C (visible),
// C's TabIndex is 1 while its PageIndex is 2, and B's TabIndex is -1.
int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return index;
        if (page->tabVisible_) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
    if (tabVisible_ == Value) return;
    tabVisible_ = Value;
    if (!pageControl_) return;
    pageControl_->UpdateTab(this);
    // Hiding the active page's tab moves activation to the next page whose tab is visible, or to
    // null when none is left. Showing a tab while no page is active activates it.
    if (!Value && pageControl_->activePage_ == this)
        pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
    else if (Value && !pageControl_->activePage_)
        pageControl_->SetActivePage(this);
}

void TTabSheet::SetImageIndex(int Value) {
    // Only stores the value; no tab is updated.
    imageIndex_ = Value;
}

bool TTabSheet::WidgetShouldShow() const {
    return Visible() && pageControl_ && pageControl_->activePage_ == this;
}

void TTabSheet::CreateWnd() {
    TWinControl::CreateWnd();
    // The tab can be inserted only now, because UpdateTab needs the sheet's handle.
    if (pageControl_) pageControl_->UpdateTab(this);
}

void TTabSheet::DestroyWnd() {
    if (pageControl_ && pageControl_->HandleAllocated() && HandleAllocated()) {
        QTabWidget* tabs = pageControl_->TabWidget();
        const int index = tabs->indexOf(ControlWidget());
        // Removes the tab before the sheet's widget goes away.
        if (index >= 0) Synced(pageControl_->syncing_, [&] { tabs->removeTab(index); });
    }
    TWinControl::DestroyWnd();
}

void TTabSheet::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    if (pageControl_) pageControl_->UpdateTab(this);
}

void TTabSheet::DoShow() {
    if (OnShow) OnShow(this);
}

void TTabSheet::DoHide() {
    if (OnHide) OnHide(this);
}

// ---- the page control ------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetTabStop(true);
    // Default size is 289 by 193 pixels.
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
    // The sheets go with the control's children; they no longer belong to a page control then.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= pages_.size())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return pages_[Index];
}

QTabWidget* TPageControl::TabWidget() const {
    return qobject_cast<QTabWidget*>(ControlWidget());
}

QWidget* TPageControl::CreateWindowHandle(const TCreateParams& Params) {
    auto* tabs = new QTabWidget(Params.WndParent);
    tabs->setFocusPolicy(Qt::StrongFocus);
    tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // Single-line tabs use scroll buttons; MultiLine turns them off.
    tabs->setUsesScrollButtons(!multiLine_);
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this](int Index) {
        // Exceptions from TabChanged, including ones thrown by an OnChanging handler, are handed
        // to ApplicationHandleException instead of escaping into Qt's signal dispatch.
        if (syncing_) return;
        try {
            TabChanged(Index);
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    return tabs;
}

void TPageControl::CreateWnd() {
    Synced(syncing_, [&] { TWinControl::CreateWnd(); });
}

void TPageControl::SetMultiLine(bool Value) {
    if (multiLine_ == Value) return;
    multiLine_ = Value;
    if (QTabWidget* tabs = TabWidget()) tabs->setUsesScrollButtons(!Value);
}

void TPageControl::InsertPage(TTabSheet* Page) {
    // A sheet already on the list is ignored.
    if (pages_.contains(Page)) return;
    pages_.append(Page);
    Page->pageControl_ = this;
    UpdateTab(Page);
    // The first page with a visible tab becomes active; any other page only has its visibility
    // applied.
    if (!activePage_ && Page->TabVisible())
        SetActivePage(Page);
    else
        Page->ApplyVisibility();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    if (!pages_.contains(Page)) return;
    // FindNextPage wraps around to Page itself when Page is the only page with a visible tab. That
    // result is turned into null, so a lone active page leaves no page active.
    if (activePage_ == Page) {
        TTabSheet* next = FindNextPage(Page, true, true);
        SetActivePage(next == Page ? nullptr : next);
    }
    if (HandleAllocated() && Page->HandleAllocated()) {
        QTabWidget* tabs = TabWidget();
        const int index = tabs->indexOf(Page->ControlWidget());
        if (index >= 0) Synced(syncing_, [&] { tabs->removeTab(index); });
    }
    pages_.removeAll(Page);
    Page->pageControl_ = nullptr;
}

void TPageControl::MovePage(TTabSheet* Page, int Index) {
    const int from = int(pages_.indexOf(Page));
    if (from < 0) return;
    // Out-of-range targets are clamped; for example, with 3 pages MovePage(p, 10) moves p to
    // position 2.
    Index = std::clamp(Index, 0, int(pages_.size()) - 1);
    if (from == Index) return;
    pages_.move(from, Index);
    if (!HandleAllocated() || !Page->HandleAllocated()) return;
    // The tab goes out and comes back at its new place.
    QTabWidget* tabs = TabWidget();
    Synced(syncing_, [&] {
        const int index = tabs->indexOf(Page->ControlWidget());
        if (index >= 0) tabs->removeTab(index);
    });
    // UpdateTab puts the tab back at its TabIndex, which is now computed from the new order.
    UpdateTab(Page);
}

void TPageControl::UpdateTab(TTabSheet* Page) {
    // Does nothing until both handles exist; TTabSheet::CreateWnd calls it again later.
    if (!HandleAllocated() || !Page->HandleAllocated()) return;
    QTabWidget* tabs = TabWidget();
    QWidget* sheet = Page->ControlWidget();
    const int index = tabs->indexOf(sheet);
    Synced(syncing_, [&] {
        if (Page->TabVisible()) {
            if (index < 0)
                tabs->insertTab(Page->TabIndex(), sheet, Page->Caption());
            else
                tabs->setTabText(index, Page->Caption());
        } else if (index >= 0) {
            tabs->removeTab(index);
        }
    });
    ShowActivePage();
}

void TPageControl::ShowActivePage() {
    if (!HandleAllocated()) return;
    QTabWidget* tabs = TabWidget();
    Synced(syncing_, [&] {
        // Switches only when the active sheet's widget is actually one of the tabs.
        if (activePage_ && activePage_->HandleAllocated() && tabs->indexOf(activePage_->ControlWidget()) >= 0)
            tabs->setCurrentWidget(activePage_->ControlWidget());
    });
    for (TTabSheet* page : pages_)
        page->ApplyVisibility();
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    // Pages of another control are ignored, and choosing the current page fires no DoHide or
    // DoShow.
    if (Page && Page->pageControl_ != this) return;
    if (Page == activePage_) return;
    TTabSheet* old = activePage_;
    activePage_ = Page;
    // The widget switches first, then the old page's OnHide runs, then the new page's OnShow.
    ShowActivePage();
    if (old) old->DoHide();
    if (Page) Page->DoShow();
}

void TPageControl::SetActivePageIndex(int Value) {
    // Indexes pages_ including pages with hidden tabs; an out-of-range value clears the active
    // page.
    SetActivePage(Value >= 0 && Value < pages_.size() ? pages_[Value] : nullptr);
}

void TPageControl::SetTabIndex(int Value) {
    // Matches against visible-tab positions only; a negative or unmatched value leaves the active
    // page unchanged.
    for (TTabSheet* page : pages_)
        if (page->TabIndex() == Value && Value >= 0) {
            SetActivePage(page);
            return;
        }
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const {
    // Steps with wraparound: with 4 pages, going forward from position 3 gives position 0. An
    // unknown CurrentPage starts the search at position 0 going forward, or at the last page going
    // back. It returns CurrentPage itself when no other page qualifies, and null when no page
    // does.
    if (pages_.isEmpty()) return nullptr;
    int start = int(pages_.indexOf(CurrentPage));
    if (start < 0) start = GoForward ? int(pages_.size()) - 1 : 0;
    int i = start;
    do {
        i = GoForward ? (i + 1) % int(pages_.size()) : (i + int(pages_.size()) - 1) % int(pages_.size());
        TTabSheet* page = pages_[i];
        if (!CheckTabVisible || page->TabVisible()) return page;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
    TTabSheet* page = FindNextPage(activePage_, GoForward, true);
    // OnChanging is consulted only after a different page has been found, and Change fires only
    // after the switch.
    if (!page || page == activePage_ || !CanChange()) return;
    SetActivePage(page);
    Change();
}

TTabSheet* TPageControl::PageOfTab(int Index) const {
    QTabWidget* tabs = TabWidget();
    // QTabWidget::widget returns null for an out-of-range index such as -1, and then no page
    // matches.
    QWidget* sheet = tabs ? tabs->widget(Index) : nullptr;
    for (TTabSheet* page : pages_)
        if (sheet && page->ControlWidget() == sheet) return page;
    return nullptr;
}

void TPageControl::TabChanged(int Index) {
    TTabSheet* page = PageOfTab(Index);
    if (page == activePage_) return;
    bool allowed = false;
    try {
        allowed = CanChange();
    } catch (...) {
        // Puts the tab back on the current page before rethrowing to the currentChanged handler.
        ShowActivePage();
        throw;
    }
    // A refused change puts the tab back on the page that stays.
    if (!allowed) {
        ShowActivePage();
        return;
    }
    SetActivePage(page);
    Change();
}

bool TPageControl::CanChange() {
    // The change is allowed unless the OnChanging handler sets allow to false.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}
