// The calculator controls, registered so that form resources can name them.
#include "lib/moxCalcCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxCalculator, TmoxCalculatorEdit>();
    return true;
}();
} // namespace
