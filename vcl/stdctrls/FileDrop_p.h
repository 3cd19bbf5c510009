#pragma once
// Files dropped from the desktop onto a windowed control: while the control accepts files, a drop
// that carries local file names reaches the control as WM_DROPFILES (WParam points to a TStrings of
// the names) before its Qt widget can take the names as text. Other drops go on to the widget.
#include <QObject>
#include <functional>

class QWidget;
class TWinControl;

namespace mox::stdctrls {

class FileDropFilter : public QObject {
    Q_OBJECT
public:
    // Watches Widget (and the widgets it is told of) for Control while Accepts says so.
    FileDropFilter(TWinControl* Control, QWidget* Widget, std::function<bool()> Accepts);
    void Watch(QWidget* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TWinControl* control_;
    std::function<bool()> accepts_;
};

} // namespace mox::stdctrls
