/*
 * Disables the application's other top-level windows while one window runs modally, and enables
 * them again afterwards. DisableTaskWindows records each window it disables in a heap list of
 * guarded pointers. EnableTaskWindows enables only the windows that still exist and frees the
 * list, so each list must go back to it exactly once.
 */
#include "vcl/forms/TaskWindows.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

struct TTaskWindowList {
    QList<QPointer<QWidget>> Windows;
};

TTaskWindowList* DisableTaskWindows(QWidget* ActiveWindow) {
    auto* list = new TTaskWindowList;
    // The kept window is ActiveWindow's top-level window, so any widget inside it may be passed.
    QWidget* keep = ActiveWindow ? ActiveWindow->window() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isEnabled() || w == keep) continue;
        // A window that belongs to the one kept (its dialogs, its drop-downs) stays usable.
        bool owned = false;
        for (QWidget* p = w->parentWidget(); p && !owned; p = p->parentWidget()) owned = p->window() == keep;
        if (keep && owned) continue;
        w->setEnabled(false);
        list->Windows << w;
    }
    return list;
}

void EnableTaskWindows(TTaskWindowList* WindowList) {
    if (!WindowList) return;
    for (const QPointer<QWidget>& w : WindowList->Windows)
        if (w) w->setEnabled(true);
    delete WindowList;
}
