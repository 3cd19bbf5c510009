/*
 * Keeps one tray icon per caller key: Show makes it on the key's first use, wiring its activation
 * to ReportStatusIconClick, and on later calls only changes its picture and tip; Hide deletes it
 * and drops the key, and the destructor deletes those still shown.
 */
#include "vcl/shellapi/TrayIconHost_p.h"

#include <QCursor>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace mox::shellapi {

TTrayIconHost::~TTrayIconHost() {
    for (auto& [key, icon] : icons_)
        delete icon;
}

bool TTrayIconHost::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIconHost::Show(quintptr Key, const QImage& Icon, const String& Tip) {
    QSystemTrayIcon*& icon = icons_[Key];
    if (!icon) {
        icon = new QSystemTrayIcon;
        // The icon is also the connection's context, so deleting it in Hide ends the connection;
        // the signal carries no position, so the click is reported at the cursor's position when
        // the signal arrives.
        QObject::connect(icon, &QSystemTrayIcon::activated, icon, [Key](QSystemTrayIcon::ActivationReason reason) {
            const TPoint at = ToPoint(QCursor::pos());
            switch (reason) {
            case QSystemTrayIcon::Trigger: ReportStatusIconClick(Key, TStatusIconClick::Left, at); break;
            case QSystemTrayIcon::DoubleClick: ReportStatusIconClick(Key, TStatusIconClick::Double, at); break;
            case QSystemTrayIcon::Context: ReportStatusIconClick(Key, TStatusIconClick::Right, at); break;
            case QSystemTrayIcon::MiddleClick: ReportStatusIconClick(Key, TStatusIconClick::Middle, at); break;
            case QSystemTrayIcon::Unknown: break;
            }
        });
    }
    icon->setIcon(QIcon(QPixmap::fromImage(Icon)));
    icon->setToolTip(Tip);
    icon->show();
}

void TTrayIconHost::Hide(quintptr Key) {
    const auto it = icons_.find(Key);
    if (it == icons_.end()) return;
    delete it->second;
    icons_.erase(it);
}

} // namespace mox::shellapi
