// TDataSet: opening and closing, fields, state, events and notices.
#include "vcl/db/DataSet.h"

#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/db/Consts.h"
#include "vcl/db/DataLink.h"
#include "vcl/db/DataSource.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace DBConsts;

namespace {
TFilterExpressionFactory& FilterFactory() {
    // One process-wide factory, empty until SetFilterExpressionFactory is called; while it is
    // empty, CompileFilter raises SFilterNotSupported for any non-blank filter text.
    static TFilterExpressionFactory factory;
    return factory;
}

// The registration runs during static initialization; the constructor's (void) mention keeps the
// variable referenced.
const bool filterEventRegistered = RegisterEventType<TFilterRecordEvent>("TFilterRecordEvent");

bool IsStringType(TFieldType t) {
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid;
}

bool IsMemoType(TFieldType t) {
    return t == ftMemo || t == ftWideMemo || t == ftFmtMemo || t == ftOraClob;
}

// Whether a field of one type can stand for a column of the other.
bool Compatible(TFieldType field, TFieldType def) {
    // Example: an ftAutoInc field over an ftLargeint column is accepted, while an ftLargeint field
    // over an ftInteger column matches no rule below and is rejected.
    if (field == def) return true;
    if (IsStringType(field) && IsStringType(def)) return true;
    if (IsMemoType(field) && IsMemoType(def)) return true;
    if ((field == ftInteger && def == ftAutoInc) || (field == ftAutoInc && def == ftInteger)) return true;
    // A 64-bit column read through a narrower integer field that its values fit.
    if (def == ftLargeint && (field == ftInteger || field == ftSmallint || field == ftWord || field == ftAutoInc))
        return true;
    if ((field == ftBCD && def == ftFMTBcd) || (field == ftFMTBcd && def == ftBCD)) return true;
    if ((field == ftDateTime && def == ftTimeStamp) || (field == ftTimeStamp && def == ftDateTime))
        return true;
    return false;
}
} // namespace

void SetFilterExpressionFactory(TFilterExpressionFactory Factory) {
    FilterFactory() = std::move(Factory);
}

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), fields_(std::make_unique<TFields>(this)), fieldDefs_(new TFieldDefs(this)),
      constraints_(new TCheckConstraints(this)) {
    (void)filterEventRegistered;
}

TDataSet::~TDataSet() {
    // A descendant closes itself in its own destructor; what is left here needs no virtual call.
    while (!dataSources_.isEmpty())
        dataSources_.last()->SetDataSet(nullptr);
    fields_->Clear();
    FreeBuffers();
    delete fieldDefs_;
    delete constraints_;
}

void TDataSet::BeforeDestruction() {
    // Close runs here with full virtual dispatch, unlike anything done in the destructor.
    Destroying();
    if (Active()) Close();
    while (!dataSources_.isEmpty())
        dataSources_.last()->SetDataSet(nullptr);
    fields_->Clear();
    TComponent::BeforeDestruction();
}

// Opening and closing

void TDataSet::SetActive(bool Value) {
    if (ComponentState() & (csLoading | csReading)) {
        // While streaming, the value is only stored; Loaded applies it once loading ends.
        streamedActive_ = Value;
        return;
    }
    if (Active() == Value) return;
    if (Value) {
        // An exception from OpenNow skips AfterOpen, and AfterScroll fires only when the freshly
        // opened set has a record.
        DoBeforeOpen();
        OpenNow();
        DoAfterOpen();
        if (!IsEmpty()) DoAfterScroll();
    } else {
        // During destruction the close events are skipped.
        const bool destroying = ComponentState() & csDestroying;
        if (!destroying) DoBeforeClose();
        CloseNow();
        if (!destroying) DoAfterClose();
    }
}

void TDataSet::OpenNow() {
    state_ = dsOpening;
    try {
        OpenCursor(false);
    } catch (...) {
        state_ = dsInactive;
        try {
            // The cleanup's own error is swallowed so the original exception is the one rethrown.
            CloseCursor();
        } catch (...) {
        }
        throw;
    }
    // Dropping back to dsInactive makes SetState(dsBrowse) see a change and send deUpdateState.
    // enableEvent_ is set so a later EnableControls sends a layout notice.
    state_ = dsInactive;
    enableEvent_ = deLayoutChange;
    SetState(dsBrowse);
}

void TDataSet::CloseNow() {
    SetState(dsInactive);
    CloseCursor();
}

void TDataSet::OpenCursor(bool InfoQuery) {
    if (InfoQuery) {
        InternalInitFieldDefs();
        return;
    }
    // Default fields are made only when no fields exist before opening; CloseCursor destroys just
    // those.
    defaultFields_ = FieldCount() == 0;
    InternalOpen();
    if (defaultFields_) CreateFields();
    BindFields(true);
    if (filtered_) CompileFilter();
    // Buffers are sized for the largest window among all links, never fewer than 1. Example: links
    // asking for 1 and 10 give 10.
    int count = 1;
    for (TDataSource* ds : dataSources_)
        for (TDataLink* link : ds->dataLinks_)
            count = std::max(count, link->BufferCount());
    AllocateBuffers(count);
    ClearBuffers();
    InternalFirst();
    GetNextRecords();
    bof_ = true;
    eof_ = recordCount_ == 0;
}

void TDataSet::CloseCursor() {
    // Teardown runs in reverse of opening: filter, buffers, cursor, bindings, default fields.
    // InternalClose is skipped when the cursor never opened, so this also serves after a failed
    // open.
    InstallFilter(nullptr);
    ClearBuffers();
    FreeBuffers();
    if (IsCursorOpen()) InternalClose();
    BindFields(false);
    if (defaultFields_) DestroyFields();
    defaultFields_ = false;
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (streamedActive_) {
        streamedActive_ = false;
        SetActive(true);
    }
}

// Fields

void TDataSet::SetFieldDefs(TFieldDefs* Value) {
    fieldDefs_->Assign(Value);
}

void TDataSet::SetConstraints(TCheckConstraints* Value) {
    constraints_->Assign(Value);
}

void TDataSet::InitFieldDefs() {
    InternalInitFieldDefs();
    fieldDefs_->SetUpdated(true);
}

void TDataSet::CreateFields() {
    for (int i = 0; i < fieldDefs_->Count(); ++i) {
        TFieldDef* def = fieldDefs_->Items(i);
        if (def->Attributes().testFlag(faHiddenCol)) continue;
        def->CreateField(this);
    }
}

void TDataSet::DestroyFields() {
    fields_->Clear();
}

void TDataSet::BindFields(bool Binding) {
    // Every field is reset first. Data fields take their column's FieldNo by name, and the rest
    // take consecutive calc slots. Example: data A, calculated B, lookup C give B slot 0, C slot 1
    // and calcFieldCount_ 2.
    calcFieldCount_ = 0;
    for (TField* f : *fields_) {
        f->fieldNo_ = 0;
        f->calcSlot_ = -1;
        f->RefreshLookupList();
        if (!Binding) continue;
        if (f->FieldKind() == fkData) {
            TFieldDef* def = fieldDefs_->FindDef(f->FieldName());
            if (!def) DatabaseErrorFmt(SFieldNotFound, {f->DisplayName()}, this);
            if (!Compatible(f->DataType(), def->DataType()))
                DatabaseErrorFmt(
                    SFieldTypeMismatch,
                    {f->DisplayName(), FieldTypeName(f->DataType()), FieldTypeName(def->DataType())}, this);
            f->fieldNo_ = def->FieldNo();
            continue;
        }
        f->calcSlot_ = calcFieldCount_++;
        if (f->FieldKind() != fkLookup) continue;
        TDataSet* lookup = f->LookupDataSet();
        if (!lookup || f->KeyFields().isEmpty() || f->LookupKeyFields().isEmpty() ||
            f->LookupResultField().isEmpty())
            DatabaseErrorFmt(SLookupInfoError, {f->DisplayName()});
        GetFieldList(f->KeyFields());
        // The lookup data set opens with the one that shows its values.
        if (lookup != this && !lookup->Active()) lookup->Open();
        lookup->GetFieldList(f->LookupKeyFields());
        lookup->FieldByName(f->LookupResultField());
    }
}

TField* TDataSet::FieldByName(const String& FieldName) const {
    return fields_->FieldByName(FieldName);
}

QStringList TDataSet::GetFieldNames() const {
    QStringList names;
    // Existing fields win; the field definitions are refreshed and used only when no field exists.
    if (fields_->Count() > 0) {
        for (TField* f : *fields_)
            names.append(f->FieldName());
    } else {
        fieldDefs_->Update();
        for (int i = 0; i < fieldDefs_->Count(); ++i)
            names.append(fieldDefs_->Items(i)->Name());
    }
    return names;
}

QList<TField*> TDataSet::GetFieldList(const String& FieldNames) const {
    QList<TField*> list;
    for (const String& name : FieldNameList(FieldNames))
        list.append(FieldByName(name));
    return list;
}

Variant TDataSet::FieldValues(const String& FieldNames) const {
    const QList<TField*> list = GetFieldList(FieldNames);
    // One field gives a plain value; several give a variant array indexed from 0.
    if (list.size() == 1) return list[0]->AsVariant();
    Variant values = VarArrayCreate({0, int(list.size()) - 1}, varVariant);
    for (int i = 0; i < list.size(); ++i)
        VarArrayPut(values, list[i]->AsVariant(), {i});
    return values;
}

void TDataSet::SetFieldValues(const String& FieldNames, const Variant& Value) {
    const QList<TField*> list = GetFieldList(FieldNames);
    // A single field given an array falls through to the loop and receives element 0.
    if (list.size() == 1 && !Value.IsArray()) {
        list[0]->SetAsVariant(Value);
        return;
    }
    for (int i = 0; i < list.size(); ++i)
        list[i]->SetAsVariant(VarArrayGet(Value, {i}));
}

void TDataSet::SetFieldIndexFlags(const QStringList& IndexFieldNames) {
    for (TField* f : *fields_) {
        f->isIndexField_ = false;
        for (const String& name : IndexFieldNames)
            if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) f->isIndexField_ = true;
    }
}

// State and notices

void TDataSet::SetState(TDataSetState Value) {
    if (state_ == Value) return;
    state_ = Value;
    // Every state change drops the record's modified mark.
    modified_ = false;
    DataEvent(deUpdateState, 0);
}

void TDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
    if (Event == deFieldChange) {
        auto* field = reinterpret_cast<TField*>(Info);
        // Only data and internal-calc fields mark the record modified. Calculated fields are
        // recomputed before the field's Change handler runs.
        if (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) modified_ = true;
        UpdateCalcFields();
        field->Change();
    }
    // A notice that arrives while controls are disabled or in block read is dropped, but closing
    // or a layout change is remembered as deLayoutChange for EnableControls to send.
    if (!ControlsDisabled() && state_ != dsBlockRead)
        NotifyDataSources(Event, Info);
    else if ((Event == deUpdateState && state_ == dsInactive) || Event == deLayoutChange)
        enableEvent_ = deLayoutChange;
}

void TDataSet::NotifyDataSources(TDataEvent Event, NativeInt Info) {
    // The copy lets handlers attach or detach sources; a source removed meanwhile is skipped.
    const QList<TDataSource*> sources = dataSources_;
    for (TDataSource* ds : sources)
        if (dataSources_.contains(ds)) ds->DataEvent(Event, Info);
}

void TDataSet::ShiftLinks(int Shift) {
    if (Shift == 0) return;
    for (TDataSource* ds : dataSources_)
        for (TDataLink* link : ds->dataLinks_) {
            // Each link's window moves against the buffer shift so it keeps showing the same rows;
            // active links are then refitted.
            link->firstRecord_ -= Shift;
            if (link->active_) link->UpdateRange();
        }
}

void TDataSet::DisableControls() {
    // Nested calls count up. The first saves the state and defaults the pending notice to
    // deDataSetChange, and only the matching last EnableControls sends anything.
    if (disableCount_ == 0) {
        disableState_ = state_;
        enableEvent_ = deDataSetChange;
    }
    ++disableCount_;
}

void TDataSet::EnableControls() {
    // An unmatched EnableControls is ignored.
    if (disableCount_ == 0) return;
    if (--disableCount_ != 0) return;
    if (disableState_ != state_) DataEvent(deUpdateState, 0);
    // The pending notice goes out only if the set was active both when controls were disabled and
    // now.
    if (disableState_ != dsInactive && state_ != dsInactive) DataEvent(enableEvent_, 0);
}

bool TDataSet::IsLinkedTo(TDataSource* DataSource) const {
    // Walks the master chain, from a source to its data set to that set's own source, until a set
    // has no source.
    while (DataSource) {
        TDataSet* ds = DataSource->DataSet();
        if (!ds) break;
        if (ds == this) return true;
        DataSource = ds->DataSource();
    }
    return false;
}

void TDataSet::AddDataSource(TDataSource* DataSource) {
    // The source is attached and the buffers resized before the source recomputes its state;
    // RemoveDataSource undoes this in reverse order.
    dataSources_.append(DataSource);
    DataSource->dataSet_ = this;
    UpdateBufferCount();
    DataSource->UpdateState();
}

void TDataSet::RemoveDataSource(TDataSource* DataSource) {
    DataSource->dataSet_ = nullptr;
    dataSources_.removeOne(DataSource);
    DataSource->UpdateState();
    UpdateBufferCount();
}

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) DatabaseError(QString::fromLatin1(SDataSetClosed), this);
}

void TDataSet::CheckInactive() const {
    if (!Active()) return;
    // While designing or updating, an open set is closed instead of raising.
    if (ComponentState() & (csUpdating | csDesigning))
        const_cast<TDataSet*>(this)->Close();
    else
        DatabaseError(QString::fromLatin1(SDataSetOpen), this);
}

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(QString::fromLatin1(SDataSetReadOnly), this);
}

void TDataSet::CheckRequiredFields() {
    for (TField* f : *fields_)
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull()) {
            f->FocusControl();
            DatabaseErrorFmt(SFieldRequired, {f->DisplayName()});
        }
}

void TDataSet::CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& ErrorEvent) {
    for (;;) {
        try {
            UpdateCursorPos();
            Operation();
            return;
        } catch (EDatabaseError& e) {
            TDataAction action = daFail;
            if (ErrorEvent) ErrorEvent(this, e, action);
            // daFail, which is also the result when there is no handler, rethrows, and daAbort
            // calls Abort. Any other action repeats UpdateCursorPos and the operation.
            if (action == daFail) throw;
            if (action == daAbort) Abort();
        }
    }
}

void TDataSet::InternalHandleException() {
    ApplicationHandleException(this);
}

void TDataSet::InternalPost() {
    // The base post only validates required fields.
    CheckRequiredFields();
}

// The steps that raise events

void TDataSet::DoBeforeOpen() {
    if (BeforeOpen) BeforeOpen(this);
}
void TDataSet::DoAfterOpen() {
    if (AfterOpen) AfterOpen(this);
}
void TDataSet::DoBeforeClose() {
    if (BeforeClose) BeforeClose(this);
}
void TDataSet::DoAfterClose() {
    if (AfterClose) AfterClose(this);
}
void TDataSet::DoBeforeInsert() {
    if (BeforeInsert) BeforeInsert(this);
}
void TDataSet::DoAfterInsert() {
    if (AfterInsert) AfterInsert(this);
}
void TDataSet::DoBeforeEdit() {
    if (BeforeEdit) BeforeEdit(this);
}
void TDataSet::DoAfterEdit() {
    if (AfterEdit) AfterEdit(this);
}
void TDataSet::DoBeforePost() {
    if (BeforePost) BeforePost(this);
}
void TDataSet::DoAfterPost() {
    if (AfterPost) AfterPost(this);
}
void TDataSet::DoBeforeCancel() {
    if (BeforeCancel) BeforeCancel(this);
}
void TDataSet::DoAfterCancel() {
    if (AfterCancel) AfterCancel(this);
}
void TDataSet::DoBeforeDelete() {
    if (BeforeDelete) BeforeDelete(this);
}
void TDataSet::DoAfterDelete() {
    if (AfterDelete) AfterDelete(this);
}
void TDataSet::DoBeforeScroll() {
    if (BeforeScroll) BeforeScroll(this);
}
void TDataSet::DoAfterScroll() {
    if (AfterScroll) AfterScroll(this);
}
void TDataSet::DoBeforeRefresh() {
    if (BeforeRefresh) BeforeRefresh(this);
}
void TDataSet::DoAfterRefresh() {
    if (AfterRefresh) AfterRefresh(this);
}
void TDataSet::DoOnCalcFields() {
    if (OnCalcFields) OnCalcFields(this);
}
void TDataSet::DoOnNewRecord() {
    if (OnNewRecord) OnNewRecord(this);
}

// Calculated and lookup fields

void TDataSet::ClearCalcFields(TRecordBuffer* Buffer) {
    // Resets the calculated values to calcFieldCount_ Nulls.
    if (Buffer) Buffer->CalcValues.assign(size_t(calcFieldCount_), Null());
}

void TDataSet::GetCalcFields(TRecordBuffer* Buffer) {
    if (calcFieldCount_ == 0 || !Buffer) return;
    const TDataSetState saved = state_;
    TRecordBuffer* savedBuffer = calcBuffer_;
    state_ = dsCalcFields;
    // The previous state and calc buffer are saved, so nested calculations restore correctly, and
    // ScopeExit restores them even on throw.
    const mox::sysutils::ScopeExit restore([&] {
        state_ = saved;
        calcBuffer_ = savedBuffer;
    });
    CalculateFields(Buffer);
}

void TDataSet::CalculateFields(TRecordBuffer* Buffer) {
    calcBuffer_ = Buffer;
    for (TField* f : *fields_)
        if (f->FieldKind() == fkLookup) CalcLookupValue(f);
    DoOnCalcFields();
}

void TDataSet::CalcLookupValue(TField* Field) {
    TDataSet* lookup = Field->LookupDataSet();
    // Nothing is assigned when the lookup set is closed or any key part is null, so the value
    // stays as ClearCalcFields left it.
    if (!lookup || !lookup->Active()) return;
    const Variant keys = FieldValues(Field->KeyFields());
    if (keys.IsNull()) return;
    if (keys.IsArray())
        for (int i = VarArrayLowBound(keys, 1); i <= VarArrayHighBound(keys, 1); ++i)
            if (VarArrayGet(keys, {i}).IsNull()) return;
    if (!Field->LookupCache()) {
        Field->SetAsVariant(lookup->Lookup(Field->LookupKeyFields(), keys, Field->LookupResultField()));
        return;
    }
    Variant value;
    // With caching on, the lookup set is searched only for keys not already cached.
    if (!Field->CachedLookup(keys, value)) {
        value = lookup->Lookup(Field->LookupKeyFields(), keys, Field->LookupResultField());
        Field->CacheLookup(keys, value);
    }
    Field->SetAsVariant(value);
}

void TDataSet::UpdateCalcFields() {
    if (state_ == dsSetKey || !autoCalcFields_ || calcFieldCount_ == 0) return;
    TRecordBuffer* buffer = GetActiveRecBuf();
    // The dsCalcFields and dsFilter checks keep recalculation from re-entering while a calculation
    // or a filter pass is running.
    if (!buffer || state_ == dsCalcFields || state_ == dsFilter) return;
    ClearCalcFields(buffer);
    GetCalcFields(buffer);
}

// Filtering

bool TDataSet::FilterActive() const {
    // Filtering counts as active only with a record handler, or with an expression that reports
    // unhandled parts.
    return filtered_ && (onFilterRecord_ || (filterExpression_ && filterExpression_->HasUnhandled()));
}

bool TDataSet::RecordFilter(TRecordBuffer* Buffer) {
    // The handler runs first; the expression is checked only if the handler left accept true,
    // which is also the default.
    bool accept = true;
    const TDataSetState saved = state_;
    TRecordBuffer* savedBuffer = filterBuffer_;
    state_ = dsFilter;
    filterBuffer_ = Buffer;
    try {
        if (onFilterRecord_) onFilterRecord_(this, accept);
        if (accept && filterExpression_) accept = filterExpression_->Accepts(this);
    } catch (...) {
        // The error ends the scan that met it: shown once by whoever handles it, not once for
        // every record still to come.
        state_ = saved;
        filterBuffer_ = savedBuffer;
        throw;
    }
    state_ = saved;
    filterBuffer_ = savedBuffer;
    return accept;
}

void TDataSet::WithRecord(TRecordBuffer* Buffer, const std::function<void()>& Job) {
    const TDataSetState saved = state_;
    TRecordBuffer* savedBuffer = filterBuffer_;
    // This uses the same dsFilter state as RecordFilter, so field reads during Job target Buffer.
    state_ = dsFilter;
    filterBuffer_ = Buffer;
    const mox::sysutils::ScopeExit restore([&] {
        state_ = saved;
        filterBuffer_ = savedBuffer;
    });
    Job();
}

void TDataSet::CompileFilter() {
    InstallFilter(nullptr);
    // Blank or whitespace-only text leaves no expression installed.
    if (!filtered_ || filterText_.trimmed().isEmpty()) return;
    if (!FilterFactory()) DatabaseError(QString::fromLatin1(SFilterNotSupported), this);
    InstallFilter(FilterFactory()(this, filterText_, filterOptions_));
}

void TDataSet::InstallFilter(std::unique_ptr<TFilterExpression> Expression) {
    filterExpression_ = std::move(Expression);
    // FilterInstalled is told of every change, including removal through a null pointer.
    FilterInstalled(filterExpression_.get());
}

// A filter text or option that does not compile leaves the filter as it was.
void TDataSet::ChangeFilter(const std::function<void()>& Change, const std::function<void()>& Undo) {
    CheckBrowseMode();
    Change();
    if (!filtered_) return;
    // The old expression is kept so it can be reinstalled if compiling the new one fails.
    std::unique_ptr<TFilterExpression> previous = std::move(filterExpression_);
    try {
        CompileFilter();
    } catch (...) {
        Undo();
        InstallFilter(std::move(previous));
        throw;
    }
    FilterChanged();
}

void TDataSet::FilterChanged() {
    First();
}

void TDataSet::SetFiltered(bool Value) {
    // A closed set only stores the flag; it is compiled when the cursor opens.
    if (!Active()) {
        filtered_ = Value;
        return;
    }
    CheckBrowseMode();
    if (filtered_ != Value) {
        filtered_ = Value;
        try {
            CompileFilter();
        } catch (...) {
            // A failed compile turns filtering off and repositions before rethrowing.
            filtered_ = false;
            InstallFilter(nullptr);
            FilterChanged();
            throw;
        }
    }
    // Repositions to the first record even when the flag did not change.
    FilterChanged();
}

void TDataSet::SetFilter(const String& Value) {
    if (!Active()) {
        filterText_ = Value;
        return;
    }
    const String old = filterText_;
    ChangeFilter([&] { filterText_ = Value; }, [&] { filterText_ = old; });
}

void TDataSet::SetFilterOptions(TFilterOptions Value) {
    if (!Active()) {
        filterOptions_ = Value;
        return;
    }
    const TFilterOptions old = filterOptions_;
    ChangeFilter([&] { filterOptions_ = Value; }, [&] { filterOptions_ = old; });
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& Value) {
    if (!Active() || !filtered_) {
        onFilterRecord_ = Value;
        return;
    }
    // Swapping the handler while filtering is active repositions to the first record.
    CheckBrowseMode();
    onFilterRecord_ = Value;
    FilterChanged();
}
