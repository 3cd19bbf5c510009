#pragma once
// Restoring state on every way out of a scope: the end of an update, a flag or a counter put back
// runs when the scope ends, normally or because an exception passes, so that no new path through
// the scope can forget it.
#include <exception>
#include <utility>

namespace mox::sysutils {

// Runs Undo when it goes out of scope, unless dismissed:
//     BeginUpdate();
//     const ScopeExit endUpdate([this] { EndUpdate(); });
// On the normal way out an exception of Undo passes on, as it would from the line it replaces.
// While another exception passes, an exception of Undo is dropped and the first one goes on (a
// destructor cannot raise a second one while unwinding).
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F Undo) : undo_(std::move(Undo)), exceptionsOnEntry_(std::uncaught_exceptions()) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) {
        if (dismissed_) return;
        if (std::uncaught_exceptions() == exceptionsOnEntry_) {
            undo_();
            return;
        }
        try {
            undo_();
        } catch (...) {
        }
    }

    // Undo will not run: the scope's work is to stay.
    void Dismiss() { dismissed_ = true; }

private:
    F undo_;
    int exceptionsOnEntry_;
    bool dismissed_ = false;
};

template <class F> ScopeExit(F) -> ScopeExit<F>;

} // namespace mox::sysutils
