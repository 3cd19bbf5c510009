#pragma once
// Changes of the system's settings while the program runs, as Qt reports them to the application
// object (locale, application font, palette), turned into the platform's setting-change messages
// and sent to every form, which passes them to every control on it: WM_SETTINGCHANGE "intl" after
// the format settings are read again, WM_SETTINGCHANGE "WindowMetrics" for the system font, and
// WM_SYSCOLORCHANGE for the palette.
#include <QObject>

namespace mox::forms {

class SettingChanges : public QObject {
    Q_OBJECT
public:
    // Watches the application object; lives as long as Parent (the TApplication).
    explicit SettingChanges(QObject* Parent);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace mox::forms
