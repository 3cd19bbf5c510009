// TDataSet: editing records and reading and writing field values.
#include "vcl/db/Consts.h"
#include "vcl/db/DataSet.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace DBConsts;

// Field values

Variant TDataSet::GetFieldData(TField* Field) const {
    const TRecordBuffer* buffer = GetActiveRecBuf();
    if (!buffer) return Null();
    if (Field->calcSlot_ >= 0)
        return size_t(Field->calcSlot_) < buffer->CalcValues.size()
                   ? buffer->CalcValues[size_t(Field->calcSlot_)]
                   : Null();
    if (Field->FieldNo() <= 0) return Null();
    return ReadFieldData(Field, buffer);
}

// The calculation states may write only calculated and lookup slots. dsFilter and dsNewValue are
// also allowed outside editing, so a filter or a new-value write can store values without an edit
// being in progress.
void TDataSet::SetFieldData(TField* Field, const Variant& Value) {
    const bool calcState = state_ == dsCalcFields || state_ == dsInternalCalc;
    if (!IsEditMode(state_) && !calcState && state_ != dsFilter && state_ != dsNewValue)
        DatabaseError(QString::fromLatin1(SNotEditing), this);
    TRecordBuffer* buffer = GetActiveRecBuf();
    if (!buffer) DatabaseError(QString::fromLatin1(SNotEditing), this);
    // Calculated and lookup values live in the buffer's CalcValues, not in the descendant's
    // record. A vector shorter than the slot is first grown to calcFieldCount_ entries, with Null
    // in the new ones.
    if (Field->FieldKind() != fkData) {
        if (Field->calcSlot_ < 0) DatabaseErrorFmt(SFieldReadOnly, {Field->DisplayName()});
        if (buffer->CalcValues.size() <= size_t(Field->calcSlot_))
            buffer->CalcValues.resize(size_t(calcFieldCount_), Null());
        buffer->CalcValues[size_t(Field->calcSlot_)] = Value;
    } else {
        // While fields are being calculated, data fields cannot change; only the calculated slots
        // can.
        if (calcState) DatabaseError(QString::fromLatin1(SNotEditing), this);
        if (Field->FieldNo() <= 0) DatabaseErrorFmt(SFieldNotFound, {Field->DisplayName()}, this);
        // Read-only data fields still accept search-key and filter values.
        if (Field->ReadOnly() && state_ != dsSetKey && state_ != dsFilter)
            DatabaseErrorFmt(SFieldReadOnly, {Field->DisplayName()});
        // Validate runs before WriteFieldData, so when it raises, the buffer keeps its old value.
        Field->Validate(Value);
        WriteFieldData(Field, buffer, Value);
    }
    // Only real edits reach the data controls. Writes made during calculation, filtering or
    // new-value work stay silent.
    if (!calcState && state_ != dsFilter && state_ != dsNewValue) DataEvent(deFieldChange, NativeInt(Field));
}

// Editing

void TDataSet::InitRecord(TRecordBuffer* Buffer) {
    // The bfInserted flag makes SetCurrentRecord position the cursor with InternalSetToRecord, as
    // for a stored record.
    InternalInitRecord(Buffer);
    ClearCalcFields(Buffer);
    Buffer->BookmarkFlag = bfInserted;
}

// A pending edit is posted or cancelled first. The modify check and BeforeInsert then come before
// BeforeScroll.
void TDataSet::BeginInsertAppend() {
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeInsert();
    DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
    // The state is set before OnNewRecord, so the handler can assign fields; SetFieldData refuses
    // writes outside edit mode.
    SetState(dsInsert);
    try {
        DoOnNewRecord();
    } catch (...) {
        // If OnNewRecord raises, the new record is given up. The cursor goes back onto the active
        // record, browsing resumes, the window is fetched again around the cursor, and the error
        // is rethrown.
        UpdateCursorPos();
        SetState(dsBrowse);
        Resync(TResyncMode());
        throw;
    }
    // Values from OnNewRecord do not count as changes. Unless more is edited, CheckBrowseMode
    // cancels the record instead of posting it.
    modified_ = false;
    DataEvent(deDataSetChange, 0);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Insert() {
    BeginInsertAppend();
    // The new record takes the active place; the records from there on move one place down.
    const TBookmark current = GetBookmark();
    // The spare buffer at index recordCount_ moves into the active place, and the records from
    // there on move one place down. With 3 records and the active one at 1, the spare moves from 3
    // to 1, and old buffers 1 and 2 become 2 and 3.
    MoveBuffer(recordCount_, activeRecord_);
    TRecordBuffer* buffer = buffers_[size_t(activeRecord_)];
    InitRecord(buffer);
    // Positioning on the new record means positioning on the record it was inserted before.
    if (recordCount_ == 0)
        buffer->BookmarkFlag = bfBOF;
    else
        SetBookmarkData(buffer, current);
    // In a full window the last record falls out into the spare place, so the count stays the
    // same.
    if (recordCount_ < bufferCount_) ++recordCount_;
    CursorPosChanged();
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Append() {
    BeginInsertAppend();
    // The window is emptied, and the new record stands alone at index 0 with bfEOF, so positioning
    // on it puts the cursor after the last record.
    ClearBuffers();
    TRecordBuffer* buffer = buffers_[0];
    InitRecord(buffer);
    buffer->BookmarkFlag = bfEOF;
    recordCount_ = 1;
    // With bof_ cleared, GetPriorRecords fills the window backwards with the last records. Each
    // one moves in at index 0 and raises activeRecord_, so the new record stays active at the end.
    bof_ = false;
    GetPriorRecords();
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    // Editing an empty data set starts an insert instead.
    if (recordCount_ == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeEdit();
    // A failing InternalEdit goes to OnEditError, which may retry or abort. Either way, the state
    // has not yet become dsEdit.
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    GetCalcFields(ActiveBuffer());
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    DoAfterEdit();
}

void TDataSet::UpdateRecord() {
    if (!IsEditMode(state_)) DatabaseError(QString::fromLatin1(SNotEditing), this);
    DataEvent(deUpdateRecord, 0);
}

void TDataSet::Post() {
    // Data controls write their pending values first; this raises when nothing is being edited. A
    // search key is ended by the descendant, without any post events.
    UpdateRecord();
    if (state_ == dsSetKey) {
        EndKeyEditing(true);
        return;
    }
    DataEvent(deCheckBrowseMode, 0);
    DoBeforePost();
    // If InternalPost fails and the error is raised on, the state stays dsEdit or dsInsert, and
    // the values entered remain.
    CheckOperation([this] { InternalPost(); }, OnPostError);
    SetState(dsBrowse);
    // The window is fetched again around the cursor, which the descendant left on the posted
    // record.
    Resync(TResyncMode());
    DoAfterPost();
}

void TDataSet::Cancel() {
    if (state_ == dsSetKey) {
        EndKeyEditing(false);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) return;
    DataEvent(deCheckBrowseMode, 0);
    DoBeforeCancel();
    // The record given up leaves the window: the cursor moves, as it did when it came.
    const bool scrolls = state_ == dsInsert;
    if (scrolls) DoBeforeScroll();
    // The cursor goes onto the active record before InternalCancel. For an inserted record this is
    // the record it was inserted before, or the first record or the end for bfBOF and bfEOF.
    UpdateCursorPos();
    InternalCancel();
    SetState(dsBrowse);
    Resync(TResyncMode());
    DoAfterCancel();
    if (scrolls) DoAfterScroll();
}

void TDataSet::Delete() {
    CheckActive();
    // Deleting an unposted insert or a search key means cancelling it.
    if (state_ == dsInsert || state_ == dsSetKey) {
        Cancel();
        return;
    }
    if (recordCount_ == 0) DatabaseError(QString::fromLatin1(SDataSetEmpty), this);
    CheckCanModify();
    DataEvent(deCheckBrowseMode, 0);
    DoBeforeDelete();
    DoBeforeScroll();
    // A failing InternalDelete goes to OnDeleteError, which may retry or abort.
    CheckOperation([this] { InternalDelete(); }, OnDeleteError);
    SetState(dsBrowse);
    Resync(TResyncMode());
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    DoBeforeRefresh();
    // The cursor is placed on the active record, so the window fetched after InternalRefresh forms
    // around that record.
    UpdateCursorPos();
    InternalRefresh();
    Resync(TResyncMode());
    DoAfterRefresh();
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode, 0);
    switch (state_) {
    case dsEdit:
    case dsInsert:
        // Data controls write their values first; Modified then decides between Post and Cancel.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        Post();
        break;
    default:
        break;
    }
}

void TDataSet::ClearFields() {
    if (!IsEditMode(state_)) DatabaseError(QString::fromLatin1(SNotEditing), this);
    DataEvent(deCheckBrowseMode, 0);
    TRecordBuffer* buffer = GetActiveRecBuf();
    // The active record's values are emptied. Calculated fields are computed again, except while a
    // search key is edited.
    InternalInitRecord(buffer);
    if (state_ != dsSetKey) GetCalcFields(buffer);
    DataEvent(deRecordChange, 0);
}

void TDataSet::SetFields(const QList<Variant>& Values) {
    if (!IsEditMode(state_)) DatabaseError(QString::fromLatin1(SNotEditing), this);
    // Controls hear one change at the end instead of one per field. ScopeExit enables them again
    // even when an assignment raises.
    DisableControls();
    const mox::sysutils::ScopeExit enableControls([&] { EnableControls(); });
    // Values past FieldCount are ignored, fields past the end of Values keep their values, and
    // Empty entries are skipped.
    for (int i = 0; i < Values.size() && i < FieldCount(); ++i)
        if (!Values[i].IsEmpty()) fields_->Fields(i)->SetAsVariant(Values[i]);
}

// A failure leaves the new record being inserted with the values given, as a failed Post does.
void TDataSet::InsertRecord(const QList<Variant>& Values) {
    Insert();
    SetFields(Values);
    Post();
}

// If SetFields or Post raises, the appended record stays in insert state with the values given.
void TDataSet::AppendRecord(const QList<Variant>& Values) {
    Append();
    SetFields(Values);
    Post();
}
