// Expressions evaluated against a data set, and the lists of them a data set applies.
#include "lib/dbcanexpr/DBExprEvaluator.h"

#include "lib/canexpr/ExprRules.h"
#include "lib/moxDBConsts.h"
#include "vcl/SysUtils.h"
#include "vcl/sysutils/ScopeExit.h"

#include <algorithm>

// TmoxDBExprEvaluator

TmoxDBExprEvaluator::TmoxDBExprEvaluator() = default;
TmoxDBExprEvaluator::~TmoxDBExprEvaluator() = default;

void TmoxDBExprEvaluator::SetDataSet(TDataSet* Value) {
    if (Value == dataSet_) return;
    // A buffer handed in directly stays; one parsed from the text belongs to the old data set.
    if (!expression_.isEmpty()) {
        TmoxExprEvaluator::SetData(TExprData());
        prepared_ = false;
    }
    dataSet_ = Value;
}

void TmoxDBExprEvaluator::SetExpression(const String& Value) {
    if (Value == expression_) return;
    // The old buffer goes at once, so a parse of the previous text is never evaluated under the
    // new one.
    TmoxExprEvaluator::SetData(TExprData());
    expression_ = Value;
    prepared_ = false;
}

void TmoxDBExprEvaluator::SetFieldName(const String& Value) {
    if (Value == fieldName_) return;
    fieldName_ = Value;
    // The target field is handed to the parser, so a change needs a new parse; the old buffer
    // stays until Prepare runs.
    prepared_ = false;
}

void TmoxDBExprEvaluator::SetParserOptions(TParserOptions Value) {
    if (Value == parserOptions_) return;
    parserOptions_ = Value;
    // A buffer from SetData has no text to parse again, so it stays prepared.
    if (!expression_.isEmpty()) prepared_ = false;
}

void TmoxDBExprEvaluator::Prepare() {
    // Without a data set nothing is parsed and the evaluator stays unprepared; prepared_ is set
    // only after the parser returned, so a parse error leaves it false and the next call tries
    // again.
    if (prepared_ || !dataSet_) return;
    const TmoxExprParser parser(dataSet_, FldTypeMap, nullptr, fieldName_, parserOptions_, TFilterOptions(),
                                expression_);
    TmoxExprEvaluator::SetData(parser.FilterData());
    prepared_ = true;
}

void TmoxDBExprEvaluator::SetData(const TExprData& Data) {
    // Text and field name are emptied and prepared_ set, so Prepare never replaces this buffer and
    // SetDataSet keeps it.
    expression_.clear();
    fieldName_.clear();
    prepared_ = true;
    TmoxExprEvaluator::SetData(Data);
}

Variant TmoxDBExprEvaluator::GetFieldValue(int FieldNo, const String&, int& DataType, int& DataSize) {
    TField* field = dataSet_ ? dataSet_->FieldByNumber(FieldNo) : nullptr;
    // An unknown field number gives Null with fldUNKNOWN and size 0; unlisted types keep those but
    // still return the value. Strings and bytes pass as zero-terminated strings of the field's
    // size, currency and BCD as 8-byte floats, every date and time kind as fldDATE.
    DataType = fldUNKNOWN;
    DataSize = 0;
    if (!field) return Null();
    switch (field->DataType()) {
    case ftString:
    case ftBytes:
    case ftVarBytes:
        DataType = fldZSTRING;
        DataSize = field->Size();
        break;
    case ftSmallint:
        DataType = fldINT16;
        DataSize = 2;
        break;
    case ftInteger:
    case ftAutoInc:
        DataType = fldINT32;
        DataSize = 4;
        break;
    case ftWord:
        DataType = fldUINT16;
        DataSize = 2;
        break;
    case ftBoolean:
        DataType = fldBOOL;
        DataSize = 2;
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        DataType = fldFLOAT;
        DataSize = 8;
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
        DataType = fldDATE;
        DataSize = 8;
        break;
    case ftLargeint:
        DataType = fldINT64;
        DataSize = 8;
        break;
    default:
        break;
    }
    return field->AsVariant();
}

void TmoxDBExprEvaluator::First() {
    if (dataSet_) dataSet_->First();
}

void TmoxDBExprEvaluator::Next() {
    if (dataSet_) dataSet_->Next();
}

bool TmoxDBExprEvaluator::Eof() {
    // With no data set a walk sees the end at once and visits no record.
    return !dataSet_ || dataSet_->Eof();
}

// Walking the records would post the record being edited (and, from a check before posting, start
// the post again without end) or rebuild the record window while one of its records is being read:
// aggregates are computed only while the data set browses.
void TmoxDBExprEvaluator::BeginAggregate() {
    if (!dataSet_) return;
    if (dataSet_->State() != dsBrowse) DatabaseError(SExprAggregateState);
    // The state is checked before anything changes, so a refusal leaves nothing to undo; controls
    // are then detached for the walk and the position saved for EndAggregate.
    dataSet_->DisableControls();
    savedBookmark_ = dataSet_->GetBookmark();
}

void TmoxDBExprEvaluator::EndAggregate() {
    if (!dataSet_) return;
    // The bookmark is freed and the controls attached again whether or not the return succeeded.
    try {
        dataSet_->GotoBookmark(savedBookmark_);
    } catch (const EDatabaseError&) {
        // The record may be gone; the data set stays where the walk left it.
    }
    dataSet_->FreeBookmark(savedBookmark_);
    dataSet_->EnableControls();
}

void TmoxDBExprEvaluator::BeginEvaluate() {
    // Parsing waits for the first evaluation; once prepared, Prepare returns at once.
    Prepare();
}

// TmoxDataSetExpressions

TmoxDataSetExpressions::TmoxDataSetExpressions(TDataSet* DataSet) : dataSet_(DataSet) {}

TmoxDataSetExpressions::~TmoxDataSetExpressions() = default;

void TmoxDataSetExpressions::SetActive(bool Value) {
    if (Value == active_) return;
    // active_ changes only after Build returns, so a parse error or a refused aggregate leaves the
    // expressions inactive and the next activation builds again.
    if (Value)
        Build();
    else
        Clear();
    active_ = Value;
}

void TmoxDataSetExpressions::SetOptions(TExpressionsOptions Value) {
    if (Value == options_) return;
    options_ = Value;
    // Lists are rebuilt with the new options only while active; otherwise the next activation uses
    // them.
    if (active_) {
        Clear();
        Build();
    }
}

void TmoxDataSetExpressions::Clear() {
    recordConstraints_.clear();
    fieldConstraints_.clear();
    calcFields_.clear();
    defaults_.clear();
}

void TmoxDataSetExpressions::Add(TEvaluators& List, const String& Expression, const String& FieldName,
                                 const String& ErrorMessage, bool DefaultExpression) {
    // Empty expressions are skipped, so the lists hold only fields and constraints that have text.
    if (Expression.isEmpty()) return;
    auto evaluator = std::make_unique<TmoxDataSetExprEvaluator>();
    evaluator->SetDataSet(dataSet_);
    evaluator->SetExpression(Expression);
    evaluator->SetFieldName(FieldName);
    evaluator->SetErrorMessage(ErrorMessage);
    // Every parse allows aggregates; a calculated field using one is refused later in Build.
    TParserOptions options = xoExtendedSyntax | xoAggregates;
    if (DefaultExpression) options |= xoDefaultExpression;
    evaluator->SetParserOptions(options);
    List.push_back(std::move(evaluator));
}

void TmoxDataSetExpressions::Build() {
    Clear();
    if (!dataSet_) return;
    if (options_ & eoRecordConstraints) {
        TCheckConstraints* constraints = dataSet_->Constraints();
        for (int i = 0; i < constraints->Count(); ++i)
            Add(recordConstraints_, constraints->Items(i)->CustomConstraint(), String(),
                constraints->Items(i)->ErrorMessage(), false);
        // Imported constraints follow all custom ones, so every custom constraint is checked
        // first.
        for (int i = 0; i < constraints->Count(); ++i)
            Add(recordConstraints_, constraints->Items(i)->ImportedConstraint(), String(),
                constraints->Items(i)->ErrorMessage(), false);
    }
    if (options_ & eoFieldConstraints)
        for (TField* field : *dataSet_->Fields())
            if (field->FieldKind() == fkData)
                Add(fieldConstraints_, field->CustomConstraint(), field->FieldName(),
                    field->ConstraintErrorMessage(), false);
    for (TField* field : *dataSet_->Fields()) {
        const TFieldKind kind = field->FieldKind();
        // A default expression fills a calculated or internally calculated field on
        // ApplyCalcFields, and a data field only on ApplyDefaults.
        if ((kind == fkCalculated || kind == fkInternalCalc) && (options_ & eoCalcFields))
            Add(calcFields_, field->DefaultExpression(), field->FieldName(), String(), true);
        else if (kind == fkData && (options_ & eoDefaults))
            Add(defaults_, field->DefaultExpression(), field->FieldName(), String(), true);
    }
    // An aggregate would fail every read of a record: refused once, here, with the field's name.
    for (const auto& evaluator : calcFields_) {
        // Each calculated field is parsed here, so its parse errors surface on activation; the
        // name is copied before Clear because Clear frees the evaluator the loop refers to, and
        // the raise leaves the loop before it walks the emptied list.
        evaluator->Prepare();
        if (evaluator->UsesAggregates()) {
            const String name = evaluator->FieldName();
            Clear();
            DatabaseError(Format(SExprCalcAggregate, {name}));
        }
    }
}

void TmoxDataSetExpressions::Assign(const TEvaluators& List) {
    for (const auto& evaluator : List) {
        int type = 0, size = 0;
        // The result's type and size travel with it into FromBcd.
        TExprValue value{evaluator->Evaluate(type, size), type, size};
        // A decimal result travels as its record's bytes: the field takes its amount.
        mox::canexpr::FromBcd(value);
        dataSet_->FieldByName(evaluator->FieldName())->SetAsVariant(value.Value);
    }
}

void TmoxDataSetExpressions::ApplyCalcFields() {
    // The lists are built on first use.
    SetActive(true);
    Assign(calcFields_);
}

void TmoxDataSetExpressions::ApplyDefaults() {
    SetActive(true);
    Assign(defaults_);
}

void TmoxDataSetExpressions::Check(TmoxDataSetExprEvaluator& Evaluator) {
    // NULL is neither true nor false and raises the conversion error.
    if (!Evaluator.Evaluate().ToBool()) DatabaseError(Evaluator.ErrorMessage());
}

void TmoxDataSetExpressions::CheckFieldConstraints(const String& FieldName) {
    SetActive(true);
    for (const auto& evaluator : fieldConstraints_)
        if (FieldName.isEmpty() || evaluator->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            Check(*evaluator);
}

void TmoxDataSetExpressions::CheckRecordConstraints() {
    SetActive(true);
    for (const auto& evaluator : recordConstraints_)
        Check(*evaluator);
}

void TmoxDataSetExpressions::ValidateField(TField* Field, const Variant& Value) {
    // A search key is no record value: only records being edited or inserted are checked.
    if (!dataSet_ || (dataSet_->State() != dsEdit && dataSet_->State() != dsInsert)) return;
    SetActive(true);
    const String name = Field->FieldName();
    const bool constrained = std::any_of(fieldConstraints_.begin(), fieldConstraints_.end(), [&](const auto& e) {
        return e->FieldName().compare(name, Qt::CaseInsensitive) == 0;
    });
    // A field no constraint names returns here, without Validate being called.
    if (!constrained) return;
    // The field shows the new value to its validation handler: the constraints run as that handler.
    const TFieldNotifyEvent previous = Field->OnValidate;
    // The name is captured by value; the field's previous handler is not called during this
    // validation.
    Field->OnValidate = [this, name](TField*) { CheckFieldConstraints(name); };
    // The previous handler comes back when this returns, also when Validate or a constraint
    // raises.
    const mox::sysutils::ScopeExit restore([&] { Field->OnValidate = previous; });
    Field->Validate(Value);
}
