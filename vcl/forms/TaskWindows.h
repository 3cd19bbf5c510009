#pragma once
// Disabling the application's other windows while a window of its own runs modally (a dialog that
// runs its own event loop, such as a browse-for-folder chooser), and enabling them again.
class QWidget;

// What DisableTaskWindows disabled; handed back to EnableTaskWindows, which frees it.
struct TTaskWindowList;

// Disables every visible, enabled top-level window of the application except ActiveWindow (and the
// windows it owns); returns the list of the windows disabled (never null).
TTaskWindowList* DisableTaskWindows(QWidget* ActiveWindow);
// Enables the windows again (those that still exist) and frees the list; null does nothing.
void EnableTaskWindows(TTaskWindowList* WindowList);
