/*
 * Raises OnShow and OnClose only when they are set, and parents dialogs to the active modal
 * widget, else the active window.
 */
#include "vcl/dialogs/CommonDialog.h"

#include <QApplication>
#include <QWidget>

void TCommonDialog::DoShow() {
    if (OnShow) OnShow(this);
}

void TCommonDialog::DoClose() {
    if (OnClose) OnClose(this);
}

QWidget* TCommonDialog::ParentWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}
