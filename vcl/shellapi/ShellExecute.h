#pragma once
// Launching documents, folders, addresses and programs (ShellExecuteEx). A program (an executable
// file, or a bare name found on PATH) is started as a process with its parameters as an argument
// list: no shell ever reads them. Everything else (documents, folders, addresses such as
// "https://..." or "mailto:...") goes to the desktop through the URL opener (UrlOpener.h).
#include "vcl/classes/UtilityWindow.h"
#include "vcl/windows/Process.h"

// Window show commands. Linux lets no program choose how another program shows its first window:
// a launch accepts them and passes them on to nobody.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

// Mask flags: keep the process handle open and hand it back in hProcess.
inline constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x00000040;
// Accepted for the platform's sake; no launch here ever shows a message box of its own.
inline constexpr DWORD SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFO {
    DWORD fMask = 0;
    HWND Wnd = 0;
    // "open" (in any case) or empty: open the document, folder or address, or run the program;
    // "explore": open a folder in the file manager. Any other verb fails.
    String lpVerb;
    // The document, folder, program or address. A relative name is taken in lpDirectory when that is
    // given, else in the current folder; a bare name that names no file there is looked up on PATH.
    String lpFile;
    // The program's parameters in the command-line rules of CommandLine.h; ignored for documents.
    String lpParameters;
    // The program's working folder; empty: this program's current folder.
    String lpDirectory;
    int nShow = SW_SHOWNORMAL;
    // Out: with SEE_MASK_NOCLOSEPROCESS, the started program's process handle (to wait for and to
    // close with CloseHandle); 0 when the launch went to the desktop, which starts no process of ours.
    HANDLE hProcess = 0;
};

// Launches as the record says; false with the last error set (GetLastError, and a text that names
// the file, folder or verb) when it cannot: ENOENT for a missing file or start folder, ENOTDIR for a
// start folder or explored item that is no folder, EOPNOTSUPP for another verb or an address that the
// desktop did not take, EACCES or ENOEXEC for a file that cannot be run.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* Info);
