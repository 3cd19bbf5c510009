/*
 * Implements the event handlers of a small test program: a main form with actions, window-menu
 * commands and a hint handler, an order form and an about form. Most handlers append a line to the
 * shared list returned by ProgramLog, so a test can compare the order of events with what it
 * expects. Each constructor passes the form and TForm's meta-object to InitInheritedComponent
 * before any handler can run. The main form creates order forms it owns and shows the about form
 * modally, keeping its result in AboutResult. RegisterTestProgram registers the three form classes
 * so that form text can name them.
 */
#include "TestProgramForms.h"

#include "vcl/Classes.h"

// The log is a function-local static, built on first use and shared by every form and test;
// nothing here clears it.
QStringList& ProgramLog() {
    static QStringList log;
    return log;
}

TTestOrderForm::TTestOrderForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}

void TTestOrderForm::FormClose(TObject*, CustomForms::TCloseAction& Action) {
    ProgramLog() << "order close";
    // An order form always frees itself when it closes.
    Action = caFree;
}

void TTestOrderForm::FormCloseQuery(TObject*, bool& CanClose) {
    ProgramLog() << "order close query";
    // AllowClose alone decides whether the order form may close.
    CanClose = AllowClose;
}

void TTestOrderForm::edCustomerExit(TObject*) {
    auto* edit = qobject_cast<TEdit*>(FindComponent("edCustomer"));
    // A customer that is empty or only spaces stops the focus from leaving with an exception; if
    // there is no edit, nothing happens.
    if (edit && edit->Text().trimmed().isEmpty()) throw Exception("Enter the customer");
}

void TTestOrderForm::btCheckClick(TObject*) {
    // The amount's text is logged as it is, without any check.
    ProgramLog() << "check " + qobject_cast<TEdit*>(FindComponent("edAmount"))->Text();
}

void TTestOrderForm::sbSaveClick(TObject*) {
    ProgramLog() << "save " + qobject_cast<TEdit*>(FindComponent("edCustomer"))->Text();
}

void TTestOrderForm::btFailClick(TObject*) {
    throw Exception("The order cannot be checked");
}

TTestAboutForm::TTestAboutForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}

TTestMainForm::TTestMainForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}

void TTestMainForm::acNewExecute(TObject*) {
    ProgramLog() << "new order";
    // The order form is owned by the main form, and AfterConstruction is called explicitly after
    // new. The caption then uses MDIChildCount as it is at that moment.
    LastOrder = new TTestOrderForm(this);
    LastOrder->AfterConstruction();
    LastOrder->SetCaption(QStringLiteral("Order %1").arg(MDIChildCount()));
}

void TTestMainForm::acAboutExecute(TObject*) {
    TTestAboutForm about(this);
    // The about form lives on the stack and is freed when the handler returns, so only its modal
    // result is kept and logged.
    AboutResult = about.ShowModal();
    ProgramLog() << QStringLiteral("about %1").arg(AboutResult);
}

void TTestMainForm::acCloseExecute(TObject*) {
    Close();
}

void TTestMainForm::Tile1Click(TObject*) {
    ProgramLog() << "tile";
    Tile();
}

void TTestMainForm::Cascade1Click(TObject*) {
    ProgramLog() << "cascade";
    Cascade();
}

void TTestMainForm::aeEventsHint(TObject*) {
    // The status label is optional: without one, the hint is simply not shown.
    if (auto* status = qobject_cast<TLabel*>(FindComponent("lbStatus")))
        status->SetCaption(Application->Hint());
}

void TTestMainForm::FormCloseQuery(TObject*, bool&) {
    // This handler only logs and never changes CanClose.
    ProgramLog() << "main close query";
}

void RegisterTestProgram() {
    // The three classes are registered so that form text can create them by name.
    RegisterClasses<TTestMainForm, TTestOrderForm, TTestAboutForm>();
}

// Its own translation unit: the streaming fixtures declare a close-query event of their own.
#include "moc_TestProgramForms.cpp"
