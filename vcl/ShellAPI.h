#pragma once
// The shell's services on Linux: status icons in the desktop's tray, launching documents and
// programs, file information with the system image lists, the mounted volumes as drives, and
// change notification on folders (inotify).
#include "vcl/shellapi/ChangeNotify.h"
#include "vcl/shellapi/CommandLine.h"
#include "vcl/shellapi/FileInfo.h"
#include "vcl/shellapi/NotifyIcon.h"
#include "vcl/shellapi/ShellExecute.h"
#include "vcl/shellapi/SystemImageLists.h"
#include "vcl/shellapi/UrlOpener.h"
#include "vcl/shellapi/Volumes.h"
