#pragma once
// A small MDI program made from form resources alone: a main form with a menu, actions, a popup
// menu and an application-events component; order forms as its MDI children; an about box shown
// modally. The handlers only record what happened, for the tests to look at.
#include <QStringList>

#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

// What the program's handlers saw, in order.
QStringList& ProgramLog();

class TTestOrderForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestOrderForm(TComponent* AOwner);

    // The event's enumeration is named as moc knows it, with its namespace.
    Q_INVOKABLE void FormClose(TObject* Sender, CustomForms::TCloseAction& Action);
    Q_INVOKABLE void FormCloseQuery(TObject* Sender, bool& CanClose);
    Q_INVOKABLE void edCustomerExit(TObject* Sender);
    Q_INVOKABLE void btCheckClick(TObject* Sender);
    Q_INVOKABLE void btFailClick(TObject* Sender);
    Q_INVOKABLE void sbSaveClick(TObject* Sender);

    // What the close query answers.
    bool AllowClose = true;
};

class TTestAboutForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestAboutForm(TComponent* AOwner);
};

class TTestMainForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestMainForm(TComponent* AOwner);

    Q_INVOKABLE void acNewExecute(TObject* Sender);
    Q_INVOKABLE void acAboutExecute(TObject* Sender);
    Q_INVOKABLE void acCloseExecute(TObject* Sender);
    Q_INVOKABLE void Tile1Click(TObject* Sender);
    Q_INVOKABLE void Cascade1Click(TObject* Sender);
    Q_INVOKABLE void aeEventsHint(TObject* Sender);
    Q_INVOKABLE void FormCloseQuery(TObject* Sender, bool& CanClose);

    // The order form opened last, and the about box's answer.
    TTestOrderForm* LastOrder = nullptr;
    TModalResult AboutResult = mrNone;
};

// Registers the program's classes.
void RegisterTestProgram();
