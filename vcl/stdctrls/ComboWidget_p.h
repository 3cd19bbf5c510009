#pragma once
// The QComboBox behind a combo box: dropping down and closing up are the control's notifications,
// the drop-down list does not search by typing, the keys typed into the open list pass the
// control's KeyDown and KeyPress first, and an owner-drawn combo paints its closed face through the
// control.
#include <QComboBox>
#include <QListView>
#include <QPointer>
#include <functional>

#include "vcl/stdctrls/ItemRows_p.h"

class TWinControl;

namespace mox::stdctrls {

class ComboListView : public QListView {
public:
    using QListView::QListView;
    void keyboardSearch(const QString& Search) override { (void)Search; }
    void Relayout() { scheduleDelayedItemsLayout(); }
};

class ComboWidget : public QComboBox, public ItemRows {
public:
    ComboWidget(TWinControl* Control, QWidget* Parent);

    // Before the list shows, and after it closed (Accepted: an item was chosen).
    std::function<void()> DroppingDown;
    std::function<void(bool Accepted)> ClosedUp;
    // Paints the closed face's text area of an owner-drawn combo; unset: Qt paints it.
    std::function<void(QPainter* Painter, const QRect& Rect)> PaintEditArea;

    void showPopup() override;
    void hidePopup() override;
    ComboListView* ListView() const { return view_; }
    void InsertRow(int Index, const QString& S) override { insertItem(Index, S); }
    void RemoveRow(int Index) override { removeItem(Index); }
    void ClearRows() override { clear(); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // KeyDown, then KeyPress for the typed character; true when the control took the key (and
    // KeyDownTaken, when given, says whether KeyDown took it).
    bool PassKeyToControl(QKeyEvent* Event, bool* KeyDownTaken = nullptr);
    // The list's own handling closes it on the shortcut check of these keys, before their key press.
    static bool ClosesList(const QKeyEvent* Event);
    void ReportClosed();
    QPointer<TWinControl> control_;
    ComboListView* view_;
    QPointer<QWidget> watchedContainer_;
    bool accepted_ = false;
    bool closing_ = false;
    bool open_ = false;
    // A closing key the control saw on its shortcut check: its key press is not passed again
    // (swallowedEarly_: the control took it, and the list does not see the key press either).
    int keyPassedEarly_ = 0;
    bool swallowedEarly_ = false;
};

} // namespace mox::stdctrls
