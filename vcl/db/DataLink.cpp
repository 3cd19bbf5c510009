/*
 * Connects a consumer to a data set through a TDataSource. TDataLink follows the source's state
 * into two flags, active and editing, and keeps a window of bufferCount_ records starting at
 * firstRecord_ inside the data set's record buffers. It also turns DataEvent notices into virtual
 * callbacks. TFieldDataLink narrows this to one named field: it resolves the field through
 * FieldByName whenever the link becomes active or the layout changes, and it passes data, editing
 * and activation changes to its On... handlers. Changes flow back through UpdateRecord, whose
 * updating_ flag keeps the record-change notices raised while UpdateData runs from reaching
 * RecordChanged.
 */
#include "vcl/db/DataLink.h"

#include <algorithm>

#include "vcl/db/Consts.h"
#include "vcl/sysutils/ScopeExit.h"

// TDataLink

TDataLink::TDataLink() = default;

// Detaching here keeps the source from notifying a link that no longer exists.
TDataLink::~TDataLink() {
    if (dataSource_) dataSource_->RemoveDataLink(this);
}

// dataSource_ is not assigned here; that is left to the source's RemoveDataLink and AddDataLink
// calls. A fixed link raises even when it is being cleared to null, and it raises before
// detaching, so it keeps its old source.
void TDataLink::SetDataSource(TDataSource* ADataSource) {
    if (ADataSource == dataSource_) return;
    if (dataSourceFixed_) DatabaseError(QString::fromLatin1(DBConsts::SDataSourceChange), ADataSource);
    if (dataSource_) dataSource_->RemoveDataLink(this);
    if (ADataSource) ADataSource->AddDataLink(this);
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value) {
    if (readOnly_ == Value) return;
    readOnly_ = Value;
    UpdateState();
}

void TDataLink::UpdateState() {
    // Active covers every state except dsInactive; editing is decided by IsEditMode.
    SetActive(dataSource_ && dataSource_->State() != dsInactive);
    SetEditing(dataSource_ && IsEditMode(dataSource_->State()));
}

void TDataLink::SetActive(bool Value) {
    if (active_ == Value) return;
    active_ = Value;
    // Activation fits the window to the current buffers; deactivation resets it to 0, so the next
    // activation starts from the top.
    if (Value)
        UpdateRange();
    else
        firstRecord_ = 0;
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
    if (editing_ == Value) return;
    editing_ = Value;
    EditingChanged();
}

void TDataLink::UpdateRange() {
    TDataSet* ds = DataSet();
    if (!ds) return;
    const int active = ds->activeRecord_;
    // The lower bound lets the active record be the window's last row, and the upper bound keeps
    // the window inside the data set's buffers and no later than the active record. Example:
    // active 7, link count 5, data set buffers 10 give low 3 and high 5, so a firstRecord_ of 0
    // becomes 3 and one of 6 becomes 5.
    const int low = std::max(0, active - bufferCount_ + 1);
    const int high = std::min(std::max(0, ds->bufferCount_ - bufferCount_), active);
    // std::max(low, high) keeps std::clamp's rule that lo is not above hi when the buffers are
    // fewer than the window needs.
    firstRecord_ = std::clamp(firstRecord_, low, std::max(low, high));
}

void TDataLink::SetBufferCount(int Value) {
    // Any value below 1 is raised to 1.
    Value = std::max(1, Value);
    if (bufferCount_ == Value) return;
    bufferCount_ = Value;
    if (!active_) return;
    UpdateRange();
    if (TDataSet* ds = DataSet()) ds->UpdateBufferCount();
    // The second fit uses whatever buffers and active record UpdateBufferCount leaves behind.
    UpdateRange();
}

int TDataLink::ActiveRecord() const {
    // This is the active record's row inside the link's window; in dsSetKey the row is always 0.
    if (!dataSource_ || dataSource_->State() == dsSetKey) return 0;
    TDataSet* ds = DataSet();
    return ds ? ds->activeRecord_ - firstRecord_ : 0;
}

void TDataLink::SetActiveRecord(int Value) {
    if (!dataSource_ || dataSource_->State() == dsSetKey) return;
    // The reverse of ActiveRecord: the window row plus firstRecord_ is written straight into the
    // data set's active record.
    if (TDataSet* ds = DataSet()) ds->activeRecord_ = Value + firstRecord_;
}

int TDataLink::RecordCount() const {
    if (!dataSource_ || !active_) return 0;
    if (dataSource_->State() == dsSetKey) return 1;
    TDataSet* ds = DataSet();
    // Counts the records from firstRecord_ on, capped at the window size. Example: 8 records,
    // firstRecord_ 5, buffer count 5 gives 3.
    return std::clamp(ds->recordCount_ - firstRecord_, 0, bufferCount_);
}

bool TDataLink::Bof() const {
    // With no data set the link reports both Bof and Eof.
    return DataSet() ? DataSet()->Bof() : true;
}
bool TDataLink::Eof() const {
    return DataSet() ? DataSet()->Eof() : true;
}
int TDataLink::MoveBy(int Distance) {
    return DataSet() ? DataSet()->MoveBy(Distance) : 0;
}

bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    // Returns the flag after the request, so the result is false when the link is read-only or the
    // source did not enter an edit state.
    return editing_;
}

void TDataLink::UpdateRecord() {
    updating_ = true;
    // ScopeExit clears updating_ even if UpdateData throws.
    const mox::sysutils::ScopeExit restore([&] { updating_ = false; });
    UpdateData();
}

void TDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
    // deUpdateState is handled even while inactive, because it is the notice that activates the
    // link; every other event is ignored until then.
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!active_) return;
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        // Info carries a TField pointer cast to an integer.
        if (!updating_) RecordChanged(reinterpret_cast<TField*>(Info));
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
        // A scroll's Info is the distance the data set shifted its buffers, so it is subtracted
        // before the window is refitted. DataSetScrolled then receives the window's real move.
        // Example: firstRecord_ 2 and Info 3 give -1, UpdateRange raises it to at least 0, and
        // DataSetScrolled receives 1.
        if (Event == deDataSetScroll) firstRecord_ -= int(Info);
        const int before = firstRecord_;
        UpdateRange();
        if (Event == deDataSetChange)
            DataSetChanged();
        else if (Event == deDataSetScroll)
            DataSetScrolled(firstRecord_ - before);
        else
            LayoutChanged();
        break;
    }
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        // Info carries the address of a TField pointer that a link may clear.
        FocusControl(reinterpret_cast<TField**>(Info));
        break;
    default:
        break;
    }
}

// TFieldDataLink

namespace {
TFieldDataLink::TFocusHandler& FocusHandler() {
    // A function-local static: one handler, created on first use and shared by every field link.
    static TFieldDataLink::TFocusHandler handler;
    return handler;
}
} // namespace

void TFieldDataLink::SetFocusHandler(TFocusHandler Handler) {
    FocusHandler() = std::move(Handler);
}

void TFieldDataLink::SetFieldName(const String& Value) {
    if (fieldName_ == Value) return;
    fieldName_ = Value;
    UpdateField();
}

void TFieldDataLink::UpdateField() {
    if (Active() && !fieldName_.isEmpty()) {
        // Clearing field_ first makes SetField see a change, so the editing and data callbacks
        // fire even when FieldByName returns the same field again.
        field_ = nullptr;
        SetField(DataSet()->FieldByName(fieldName_));
    } else {
        SetField(nullptr);
    }
}

void TFieldDataLink::SetField(TField* Value) {
    if (field_ == Value) return;
    field_ = Value;
    // The editing flag is updated before the data handler runs, so that handler sees the new
    // field's CanModify.
    EditingChanged();
    RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const {
    // With no field bound, only the link's own ReadOnly decides.
    return !ReadOnly() && (!field_ || field_->CanModify());
}

bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    return editing_;
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange) OnActiveChange(this);
}

void TFieldDataLink::EditingChanged() {
    // Field editing holds only while the data set is editing and the field can be modified.
    SetFieldEditing(TDataLink::Editing() && CanModify());
}

void TFieldDataLink::SetFieldEditing(bool Value) {
    if (editing_ == Value) return;
    editing_ = Value;
    // Every editing change drops any pending modification, so a change left from an earlier edit
    // is never written.
    modified_ = false;
    if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::FocusControl(TField** Field) {
    // Only a request for this link's own field is handled; when the handler reports true, *Field
    // is cleared.
    if (!Field || !*Field || *Field != field_ || !control_) return;
    if (FocusHandler() && FocusHandler()(control_)) *Field = nullptr;
}

void TFieldDataLink::LayoutChanged() {
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field) {
    // A notice about another field is ignored; a null field counts as a change to any field.
    if (Field && Field != field_) return;
    if (OnDataChange) OnDataChange(this);
    modified_ = false;
}

void TFieldDataLink::UpdateData() {
    // Nothing is written unless the control marked a change; modified_ is cleared afterward even
    // when there is no field or handler.
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData(this);
    modified_ = false;
}
