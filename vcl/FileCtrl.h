#pragma once
// The file-control unit: the platform's helpers for showing file names in controls.
#include "vcl/filectrl/MinimizeName.h"
