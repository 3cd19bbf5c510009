// A Mox edit in an ordinary Qt program: a phone-number picture with two buttons in a QMainWindow's
// QVBoxLayout. The program reads the text through the edit's OnChange callback (no signals), and
// the second button clears it. With --self-test it types a number offscreen and checks the result.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>

#include "lib/moxStdCtrls.h"

namespace {
// Types Text into Widget as the keyboard would.
void Type(QWidget* Widget, const QString& Text) {
    for (const QChar c : Text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Widget, &release);
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* echo = new QLabel(QStringLiteral("(nothing typed yet)"));
    layout->addWidget(new QLabel(QStringLiteral("Phone number:")));
    window.setCentralWidget(central);

    // The edit: a picture, an accept and a clear button, and a callback that reads its text.
    TmoxEdit edit(nullptr);
    edit.Picture()->SetPictureMask(QStringLiteral("###-####"));
    edit.ButtonFirst()->SetKind(gkAccept);
    edit.ButtonFirst()->SetVisible(true);
    edit.ButtonSecond()->SetKind(gkReject);
    edit.ButtonSecond()->SetVisible(true);
    edit.OnChange = [&](TObject*) { echo->setText(edit.Text()); };
    edit.OnButtonFirstClick = [&](TObject*) { echo->setText(QStringLiteral("Accepted: ") + edit.Text()); };
    edit.OnButtonSecondClick = [&](TObject*) { edit.SetText(String()); };
    layout->addWidget(edit.Handle());
    layout->addWidget(echo);
    window.resize(320, 120);
    window.show();

    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--self-test")) {
        QApplication::processEvents();
        // "x" does not fit the picture and is refused; the dash comes by itself.
        Type(edit.Handle(), QStringLiteral("555x1234"));
        const bool typed = echo->text() == QStringLiteral("555-1234") && edit.Handle()->isVisible() &&
                           edit.ButtonSecond()->Container()->ControlWidget()->isVisible();
        edit.ButtonSecond()->Click();
        const bool cleared = edit.Text().isEmpty() && echo->text().isEmpty();
        std::printf("typed: %s, cleared: %s\n", typed ? "yes" : "no", cleared ? "yes" : "no");
        return typed && cleared ? 0 : 1;
    }
    return app.exec();
}
