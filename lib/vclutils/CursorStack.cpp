// The cursor stack. Each push remembers the cursor the screen shows (Screen->Cursor, which the stack
// itself changes), so an inner pop brings back the outer operation's cursor, not the one shown
// before every operation began.
#include <QCoreApplication>
#include <QList>
#include <QThread>

#include "lib/moxVclUtils.h"
#include "vcl/controls/KeyMapping.h"

namespace {

QList<TCursor>& CursorStack() {
    static QList<TCursor> stack;
    return stack;
}

bool OnMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && Screen && QThread::currentThread() == app->thread();
}

} // namespace

void PushCursor(TCursor Cursor) {
    if (!OnMainThread()) return;
    CursorStack().append(Screen->Cursor());
    Screen->SetCursor(Cursor);
}

void PopCursor() {
    if (!OnMainThread()) return;
    QList<TCursor>& stack = CursorStack();
    Screen->SetCursor(stack.isEmpty() ? crDefault : stack.takeLast());
}

TShiftState GetShiftState() { return KeyboardStateToShiftState(); }
