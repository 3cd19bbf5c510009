#pragma once
// Starting a program as a process handle.
#include <QByteArray>
#include <QList>

#include "vcl/windows/Handles.h"

namespace mox::windows {

// Starts the program at Path (a file name in the host's bytes, not searched for) with Arguments
// (argv[1] on, each passed as it is: no shell sees them) in Folder (empty: the current one), with
// standard input and output on the null device and standard error shared with this program, in a
// process group of its own, with the signals' default actions and no blocked signals.
// Returns the process handle, or 0 with the last error set when the program could not be started
// (the folder cannot be entered, the file cannot be run).
HANDLE StartProcess(const QByteArray& Path, const QList<QByteArray>& Arguments, const QByteArray& Folder);

} // namespace mox::windows
