/*
 * Turns Qt's application-wide locale, font and palette change events into platform setting-change
 * messages sent to each form. The object installs itself as an event filter on the application
 * object, and eventFilter passes each of the three event types to SendToEveryForm. The filter
 * returns false, so Qt still delivers every event as usual.
 */
#include "vcl/forms/SettingChanges_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "vcl/Messages.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/Screen.h"
#include "vcl/sysutils/FormatSettings.h"

namespace mox::forms {

namespace {
void SendToEveryForm(Cardinal Msg, WPARAM WParam, const String* Section) {
    // The forms are copied into guarded pointers first, so a form deleted while an earlier form
    // handles the message becomes null and is skipped.
    QList<QPointer<TCustomForm>> forms;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) forms << Screen->Forms(i);
    for (const QPointer<TCustomForm>& form : forms) {
        if (!form || (form->ComponentState() & csDestroying)) continue;
        // One form's failure does not keep the others from hearing of the change.
        try {
            form->Perform(Msg, WParam, LPARAM(Section));
        } catch (...) {
            ApplicationHandleException(form.data());
        }
    }
}
} // namespace

SettingChanges::SettingChanges(QObject* Parent) : QObject(Parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool SettingChanges::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != QCoreApplication::instance()) return false;
    switch (Event->type()) {
    case QEvent::LocaleChange: {
        // The format settings are read again before any form hears of the change, so the forms'
        // handlers already see the new locale's formats.
        GetFormatSettings();
        const String section = QStringLiteral("intl");
        SendToEveryForm(WM_SETTINGCHANGE, 0, &section);
        break;
    }
    case QEvent::ApplicationFontChange: {
        const String section = QStringLiteral("WindowMetrics");
        SendToEveryForm(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, &section);
        break;
    }
    case QEvent::ApplicationPaletteChange: SendToEveryForm(WM_SYSCOLORCHANGE, 0, nullptr); break;
    default: break;
    }
    return false;
}

} // namespace mox::forms
