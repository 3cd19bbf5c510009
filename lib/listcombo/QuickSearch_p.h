#pragma once
// Quick search of a list or combo box: typed characters make a prefix that chooses the first item
// beginning with it (without regard to case); the prefix is forgotten one second after the last key.
// The timer's expiry comes back to the control as its WM_TIMER with SearchTimerId, so that a
// descendant sees it in WndProc.
#include <QTimer>
#include <functional>

#include "lib/listcombo/ListComboTypes.h"
#include "vcl/Messages.h"
#include "vcl/System.h"

namespace mox::listcombo {

class QuickSearch {
public:
    struct Hooks {
        // The first item from the top that begins with the prefix, -1 for none.
        std::function<int(const String& Prefix)> Find;
        // Chooses the item and raises the control's click or change.
        std::function<void(int Index)> Choose;
        // Escape: chooses item 0 and raises the control's event when the list is not empty.
        std::function<void()> Reset;
        // The timer expired: the control is sent its WM_TIMER.
        std::function<void()> Expired;
    };
    explicit QuickSearch(Hooks Hooks);

    const String& Text() const { return text_; }
    // Backspace shortens the prefix and searches again, Escape forgets it and resets the choice
    // (both keys are passed on); with Typing, a printable character is added, consumed (Key becomes
    // #0) and searched for.
    void KeyPress(Char& Key, bool Typing);
    // Forgets the prefix (a mouse press, the timer).
    void Clear();
    void TimerFired(WPARAM Id);

private:
    void Search();
    Hooks hooks_;
    String text_;
    QTimer timer_;
};

} // namespace mox::listcombo
