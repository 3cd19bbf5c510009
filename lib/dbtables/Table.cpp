// The table that applies its fields' and constraints' expressions.
#include "lib/moxDBTables.h"

TmoxTable::TmoxTable(TComponent* AOwner)
    : TTable(AOwner), expressions_(std::make_unique<TmoxDataSetExpressions>(this)) {}

// Closed here, while the expressions it deactivates are still there (Free closes it even earlier).
TmoxTable::~TmoxTable() {
    if (Active()) Close();
}

// Enabling while the table is closed only records the flag, and OpenCursor activates the
// expressions later. Disabling deactivates them at once.
void TmoxTable::SetExpressionsActive(bool Value) {
    if (Value == expressionsActive_) return;
    expressions_->SetActive(Value && Active());
    expressionsActive_ = Value;
}

void TmoxTable::SetFieldData(TField* Field, const Variant& Value) {
    // Each written value is checked against the field's expressions before the inherited store.
    if (expressionsActive_) expressions_->ValidateField(Field, Value);
    TTable::SetFieldData(Field, Value);
}

void TmoxTable::OpenCursor(bool InfoQuery) {
    TTable::OpenCursor(InfoQuery);
    // An info query starts no expressions.
    if (expressionsActive_ && !InfoQuery) expressions_->SetActive(true);
}

void TmoxTable::CloseCursor() {
    // Expressions stop before the inherited close, while the cursor is still open.
    if (expressions_) expressions_->SetActive(false);
    TTable::CloseCursor();
}

void TmoxTable::DoBeforePost() {
    TTable::DoBeforePost();
    if (!expressionsActive_) return;
    // Field constraints are checked before record constraints, both after the inherited BeforePost
    // handling.
    expressions_->CheckFieldConstraints();
    expressions_->CheckRecordConstraints();
}

void TmoxTable::DoOnCalcFields() {
    // Expression values are set before the inherited call runs the OnCalcFields handler, so that
    // handler sees them.
    if (expressionsActive_) expressions_->ApplyCalcFields();
    TTable::DoOnCalcFields();
}

void TmoxTable::DoOnNewRecord() {
    // Defaults are applied first, so an OnNewRecord handler sees them and can override them.
    if (expressionsActive_) expressions_->ApplyDefaults();
    TTable::DoOnNewRecord();
}

// When the table has no fields, persistent fields are first created from the field defs so that
// FindField finds them. Names the table lacks are skipped. AmountDue is added as a calculated
// currency field when absent, owned by the data set's owner or, without one, by the data set
// itself.
void SetupOrdersExpressions(TDataSet* Orders) {
    if (Orders->FieldCount() == 0) {
        Orders->FieldDefs()->Update();
        for (int i = 0; i < Orders->FieldDefs()->Count(); ++i)
            Orders->FieldDefs()->Items(i)->CreateField(Orders->Owner() ? Orders->Owner() : Orders);
    }
    for (const char* name : {"ItemsTotal", "TaxRate", "Freight", "AmountPaid"}) {
        TField* field = Orders->FindField(QString::fromLatin1(name));
        if (!field) continue;
        field->SetDefaultExpression(QStringLiteral("0"));
        field->SetCustomConstraint(QString::fromLatin1(name) + QStringLiteral(" >= 0"));
        field->SetConstraintErrorMessage(QString::fromLatin1(name) +
                                         QStringLiteral(" must be greater or equal to zero"));
    }
    TField* due = Orders->FindField(QStringLiteral("AmountDue"));
    if (!due) {
        due = new TCurrencyField(Orders->Owner() ? Orders->Owner() : Orders);
        due->SetFieldName(QStringLiteral("AmountDue"));
        due->SetFieldKind(fkCalculated);
        due->SetDataSet(Orders);
    }
    due->SetDefaultExpression(QStringLiteral("ItemsTotal - AmountPaid"));
}
