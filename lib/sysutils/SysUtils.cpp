/*
 * Small helpers on raw memory, pointer lists and the larger or smaller of two numbers, each
 * returning a fixed answer for empty or non-positive input.
 */
#include "lib/moxSysUtils.h"

#include <algorithm>
#include <cstring>

#include "vcl/classes/ClassesConsts.h"

int IndexOfPointer(Pointer P, const Pointer* List, int Count) {
    for (int i = 0; i < Count; ++i)
        if (List[i] == P) return i;
    // -1 when P is absent or Count is 0 or less.
    return -1;
}

int CompareBytes(const void* P1, const void* P2, int Length) {
    // A length of 0 or less compares as equal and never reaches memcmp as a huge size_t.
    if (Length <= 0) return 0;
    return std::memcmp(P1, P2, size_t(Length));
}

void ZeroBytes(void* P, int Length) {
    if (Length > 0) std::memset(P, 0, size_t(Length));
}

int MaxInteger(int A, int B) {
    return A > B ? A : B;
}
int MinInteger(int A, int B) {
    return A < B ? A : B;
}

int MaxOfIntegers(std::span<const int> Values) {
    // An empty list raises EListError as an index error for index 0.
    if (Values.empty()) throw EListError(ClassesConsts::Fmt(ClassesConsts::SListIndexError, 0));
    return *std::max_element(Values.begin(), Values.end());
}

int MaxOfIntegers(std::initializer_list<int> Values) {
    return MaxOfIntegers(std::span<const int>(Values.begin(), Values.size()));
}

double MaxFloat(double A, double B) {
    // Ties and NaN make the comparison false, so B is returned: MaxFloat(NaN, 1) gives 1 and
    // MaxFloat(1, NaN) gives NaN.
    return A > B ? A : B;
}
double MinFloat(double A, double B) {
    return A < B ? A : B;
}
Extended MaxExtended(Extended A, Extended B) {
    return A > B ? A : B;
}
Extended MinExtended(Extended A, Extended B) {
    return A < B ? A : B;
}
