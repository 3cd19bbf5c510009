#pragma once
// Text dropped on an edit goes where it was dropped as a paste (WM_PASTE with the dropped text in
// the clipboard's place), so that an edit that filters what is pasted also filters what is
// dropped; Qt's widget never inserts it itself. Drops of files that the edit accepts are the file
// filter's, which runs first.
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace mox::stdctrls {

class TextDropFilter : public QObject {
    Q_OBJECT
public:
    // Watches Widget; CanDrop says whether the edit takes text now, Drop takes the text and the
    // screen point it was dropped at.
    TextDropFilter(QWidget* Widget, std::function<bool()> CanDrop,
                   std::function<void(const QString&, const QPoint&)> Drop);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<bool()> canDrop_;
    std::function<void(const QString&, const QPoint&)> drop_;
};

} // namespace mox::stdctrls
