#pragma once
// The library's file and shell controls.
#include "lib/filectrls/TrayIcon.h"
