#pragma once
// The calculator controls: the desk calculator keypad, its drop-down form and the calculator edit.
#include "lib/calcctrls/CalcCtrlsConsts.h"
#include "lib/calcctrls/Calculator.h"
#include "lib/calcctrls/CalculatorEdit.h"
