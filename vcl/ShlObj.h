#pragma once
// The shell namespace: folders and items over the file system, with the computer (the volumes and
// the home folder) and the desktop as virtual folders above it.
#include "vcl/shlobj/ComResult.h"
#include "vcl/shlobj/ShellFolder.h"
