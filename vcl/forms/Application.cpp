/*
 * Holds the application-wide state (title, hint, main form, active flag) and connects it to Qt at
 * construction: the exception display, the mouse-control hint hook, the event dispatcher's idle
 * signal and the application-state signal. Most notifications go first to the application's own
 * handler and then, through Dispatch, to each TApplicationEvents component, walking events_ from
 * the end backward. Run drives the Qt loop until Terminate and then frees the owned components.
 * HandleException sends an exception to OnException listeners, or to a message box when nobody
 * listens.
 */
#include "vcl/forms/Application.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <cstdio>

#include "vcl/actnlist/ActionList.h"
#include "vcl/forms/ApplicationEvents.h"
#include "vcl/forms/Screen.h"
#include "vcl/forms/SettingChanges_p.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/sysutils/Files.h"

TApplication* Application = nullptr;

namespace {
// A message ends in a period unless it ends in punctuation already.
String WithPeriod(String Message) {
    // For example, "File not found" becomes "File not found.", "Why?" stays as it is, and an empty
    // message stays empty.
    if (!Message.isEmpty() && Message.back().isLetterOrNumber()) Message += QLatin1Char('.');
    return Message;
}

// Goes to stderr in the local 8-bit encoding; used only when showing an exception has itself
// failed.
void Report(const String& Message) { std::fprintf(stderr, "%s\n", Message.toLocal8Bit().constData()); }
} // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    SetApplicationExceptionDisplay([this](TObject* Sender, std::exception_ptr Error) {
        // On the application's own thread the exception is shown at once, with its sender.
        if (QThread::currentThread() == thread()) {
            HandleException(Sender, Error);
            return;
        }
        // From a worker: shown on the user-interface thread, without the sender, which may be gone.
        QMetaObject::invokeMethod(this, [this, Error] { HandleException(nullptr, Error); }, Qt::QueuedConnection);
    });
    // The control under the mouse gives the application its long hint (its own or its parents'), and
    // leaving it clears the hint.
    TControl::SetMouseControlHook([this](TControl* Control) {
        String hint;
        // Takes the first non-empty hint walking up the parents; a null Control leaves the hint
        // empty, which clears it.
        for (TControl* c = Control; c && hint.isEmpty(); c = c->Parent())
            hint = c->Hint();
        SetHint(GetLongHint(hint));
    });
    // The thread's dispatcher may not exist yet; ConnectIdle retries through a queued call until
    // it does.
    ConnectIdle();
    new mox::forms::SettingChanges(this);
    // Under a plain QCoreApplication there is no state signal, so active_ stays false.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { StateChanged(state == Qt::ApplicationActive); });
}

template <class F> void TApplication::Dispatch(F f) {
    // A copy, so that handlers adding or removing event components do not disturb the walk; the
    // contains checks skip the ones removed meanwhile.
    const QList<TApplicationEvents*> listeners = events_;
    for (qsizetype i = listeners.size() - 1; i >= 0; --i) {
        TApplicationEvents* events = listeners[i];
        if (!events_.contains(events)) continue; // gone while an earlier one ran
        // Reset before each call, so a cancel left from an earlier dispatch does not stop this
        // one.
        events->cancelled_ = false;
        f(events);
        if (events_.contains(events) && events->cancelled_) break;
    }
}

bool TApplication::HearsExceptions() const {
    if (OnException) return true;
    for (TApplicationEvents* events : events_)
        if (events->OnException) return true;
    return false;
}

void TApplication::RaiseException(TObject* Sender, const Exception& E) {
    // With no handler anywhere, the exception becomes a message box instead.
    if (!HearsExceptions()) {
        ShowException(E);
        return;
    }
    if (OnException) OnException(Sender, E);
    Dispatch([&](TApplicationEvents* e) {
        if (e->OnException) e->OnException(Sender, E);
    });
}

void TApplication::StateChanged(bool Active) {
    // Repeating the current state raises nothing.
    if (Active == active_) return;
    active_ = Active;
    if (Active) {
        if (OnActivate) OnActivate(this);
        Dispatch([this](TApplicationEvents* e) {
            if (e->OnActivate) e->OnActivate(this);
        });
    } else {
        // Another program took the activation: drop-downs and drags of every form end.
        QList<QPointer<TCustomForm>> forms;
        // Guarded pointers are taken first because cancelling a mode may destroy a form; Screen is
        // checked on every pass.
        for (int i = 0; Screen && i < Screen->FormCount(); ++i) forms << Screen->Forms(i);
        for (const QPointer<TCustomForm>& form : forms)
            if (form) form->CancelModeOfWindow(nullptr);
        if (OnDeactivate) OnDeactivate(this);
        Dispatch([this](TApplicationEvents* e) {
            if (e->OnDeactivate) e->OnDeactivate(this);
        });
    }
}


TApplication::~TApplication() {
    // The hooks capture this, so they are cleared before the object goes.
    SetApplicationExceptionDisplay({});
    TControl::SetMouseControlHook({});
    if (Application == this) Application = nullptr;
}

void TApplication::ConnectIdle() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // aboutToBlock fires each time the loop runs out of events and is about to wait, so Idle
        // runs once per drained batch.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::Idle);
        return;
    }
    QMetaObject::invokeMethod(this, [this] { ConnectIdle(); }, Qt::QueuedConnection);
}

String TApplication::Title() const {
    // For example, a program file "/opt/app/editor.app.bin" gives "editor.app", because only the
    // last suffix is dropped.
    return title_.isEmpty() ? QFileInfo(ProgramFileName()).completeBaseName() : title_;
}

void TApplication::SetHint(const String& Value) {
    if (Value == hint_) return;
    hint_ = Value;
    if (OnHint) OnHint(this);
    Dispatch([this](TApplicationEvents* e) {
        if (e->OnHint) e->OnHint(this);
    });
}

void TApplication::Run() {
    // Without a main form, or after an earlier Terminate, no loop runs at all.
    if (!mainForm_ || terminated_) return;
    running_ = true;
    QGuiApplication::setQuitOnLastWindowClosed(false); // only closing the main form ends the program
    QCoreApplication::exec();
    running_ = false;
    // Runs after exec returns, while the QApplication still exists.
    DestroyComponents();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Idle();
}

void TApplication::HandleException(TObject* Sender) { HandleException(Sender, std::current_exception()); }

void TApplication::HandleException(TObject* Sender, std::exception_ptr Error) {
    // A null pointer means there is nothing to show.
    if (!Error) return;
    // Releases a mouse grab so that the message box can take the mouse.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // Neither the handler nor the box may let an exception out: this runs where Qt delivers events.
    try {
        try {
            std::rethrow_exception(Error);
        } catch (const EAbort&) {
            return;
        } catch (const Exception& e) {
            RaiseException(Sender, e);
        } catch (...) {
            // Anything that is not an Exception is wrapped, keeping the text from
            // ExceptionMessage.
            RaiseException(Sender, Exception(ExceptionMessage(Error)));
        }
    } catch (const EAbort&) {
    } catch (...) {
        // When the handler or the box throws, both the original message and the new one go to
        // stderr.
        Report(ExceptionMessage(Error));
        Report(ExceptionMessage(std::current_exception()));
    }
}

void TApplication::ShowException(const Exception& E) { MessageBox(WithPeriod(E.Message()), Title(), MB_OK | MB_ICONSTOP); }

bool TApplication::HelpContext(int Context) { return HelpCommand(HELP_CONTEXT, Context); }

bool TApplication::HelpCommand(Word Command, NativeInt Data) {
    bool callHelp = true;
    // If OnHelp returns true, the components' handlers are skipped through given.
    bool given = OnHelp && OnHelp(Command, Data, callHelp);
    Dispatch([&](TApplicationEvents* e) {
        if (!given && e->OnHelp) given = e->OnHelp(Command, Data, callHelp);
    });
    return given;
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
    // An empty caption falls back to the application title.
    return ShowMessageBox(MessageBoxQuestion(Text, Caption.isEmpty() ? Title() : Caption, Flags));
}

bool TApplication::ExecuteAction(TBasicAction* Action) {
    bool handled = false;
    // The first handler that sets handled stops every later one.
    if (OnActionExecute) OnActionExecute(Action, handled);
    Dispatch([&](TApplicationEvents* e) {
        if (!handled && e->OnActionExecute) e->OnActionExecute(Action, handled);
    });
    return handled;
}

bool TApplication::UpdateAction(TBasicAction* Action) {
    bool handled = false;
    if (OnActionUpdate) OnActionUpdate(Action, handled);
    Dispatch([&](TApplicationEvents* e) {
        if (!handled && e->OnActionUpdate) e->OnActionUpdate(Action, handled);
    });
    return handled;
}

void TApplication::Idle() {
    // Guards against re-entry: a handler that pumps messages would reach Idle again through
    // aboutToBlock.
    if (inIdle_) return;
    inIdle_ = true;
    try {
        bool done = true;
        if (OnIdle) OnIdle(this, done);
        Dispatch([&](TApplicationEvents* e) {
            bool own = true;
            if (e->OnIdle) e->OnIdle(this, own);
            // Done only if every handler agrees. If OnIdle leaves it true and one component sets
            // false, the dispatcher is woken and no actions are updated.
            done = done && own;
        });
        if (done) TCustomActionList::UpdateAllActions();
        else if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
            dispatcher->wakeUp(); // the handler wants to run again before the loop sleeps
    } catch (...) {
        // Called inside the catch, so std::current_exception is the one just caught.
        HandleException(this);
    }
    inIdle_ = false;
}

void TApplication::FormCreated(TCustomForm* Form) {
    // Only the first form reported this way becomes the main form; later ones leave it unchanged.
    if (!mainForm_) mainForm_ = Form;
}

void TApplication::FormDestroyed(TCustomForm* Form) {
    if (mainForm_ == Form) mainForm_ = nullptr;
}
