/*
 * Gathers a typed prefix and, after each change, asks the Find hook for a matching index, which it
 * passes to Choose. Each search restarts a single-shot timer of SearchPause milliseconds. When the
 * timer expires, Expired calls back to the owning control, which returns the SearchTimerId through
 * TimerFired to forget the prefix. Escape clears the prefix and calls Reset, Backspace shortens
 * it, and Clear drops it silently.
 */
#include "lib/listcombo/QuickSearch_p.h"

namespace mox::listcombo {

namespace {
constexpr int SearchPause = 1000;
constexpr char16_t Backspace = 8;
constexpr char16_t Escape = 27;

bool Printable(Char Key) {
    return Key.unicode() >= 32 && Key.category() != QChar::Other_Control;
}
} // namespace

QuickSearch::QuickSearch(Hooks Hooks) : hooks_(std::move(Hooks)) {
    timer_.setSingleShot(true);
    timer_.setInterval(SearchPause);
    QObject::connect(&timer_, &QTimer::timeout, [this] { hooks_.Expired(); });
}

void QuickSearch::KeyPress(Char& Key, bool Typing) {
    if (Key == QChar(Backspace)) {
        // Backspace on an empty prefix neither searches nor restarts the timer.
        if (text_.isEmpty()) return;
        text_.chop(1);
        Search();
    } else if (Key == QChar(Escape)) {
        text_.clear();
        hooks_.Reset();
    } else if (Typing && Printable(Key)) {
        text_ += Key;
        // The taken key is nulled, so the control does not handle the character further.
        Key = QChar();
        Search();
    }
}

void QuickSearch::Search() {
    timer_.stop();
    const int index = hooks_.Find(text_);
    // When nothing matches, the current choice stays and the prefix is kept.
    if (index >= 0) hooks_.Choose(index);
    timer_.start();
}

void QuickSearch::Clear() {
    text_.clear();
}

void QuickSearch::TimerFired(WPARAM Id) {
    // Timer messages with other ids are left alone.
    if (Id != SearchTimerId) return;
    text_.clear();
    timer_.stop();
}

} // namespace mox::listcombo
