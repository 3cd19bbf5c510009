#pragma once
// The desktop's tray as the status-icon host: one QSystemTrayIcon per icon.
#include <QObject>
#include <map>

#include "vcl/shellapi/NotifyIcon.h"

class QSystemTrayIcon;

namespace mox::shellapi {

class TTrayIconHost : public TStatusIconHost {
public:
    TTrayIconHost() = default;
    ~TTrayIconHost() override;
    bool Available() override;
    void Show(quintptr Key, const QImage& Icon, const String& Tip) override;
    void Hide(quintptr Key) override;

private:
    std::map<quintptr, QSystemTrayIcon*> icons_;
};

} // namespace mox::shellapi
