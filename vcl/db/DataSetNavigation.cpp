// TDataSet: the record window, navigation, bookmarks and searching.
#include <algorithm>

#include "vcl/SysUtils.h"
#include "vcl/db/Consts.h"
#include "vcl/db/DataLink.h"
#include "vcl/db/DataSet.h"
#include "vcl/db/DataSource.h"

using namespace DBConsts;

// The window

TRecordBuffer* TDataSet::NewBuffer() {
    // Each buffer starts with one Null slot per calculated or lookup field counted now.
    TRecordBuffer* buffer = AllocRecordBuffer();
    buffer->CalcValues.assign(size_t(calcFieldCount_), Null());
    return buffer;
}

void TDataSet::AllocateBuffers(int Count) {
    // The window holds at least one record, plus one spare buffer at index bufferCount_ that
    // records are fetched into before they join the window. A Count of 5 makes 6 buffers.
    FreeBuffers();
    bufferCount_ = std::max(1, Count);
    buffers_.reserve(size_t(bufferCount_) + 1);
    for (int i = 0; i <= bufferCount_; ++i)
        buffers_.push_back(NewBuffer());
}

// The temporary buffer is freed here. The calc and filter buffer pointers are only cleared.
void TDataSet::FreeBuffers() {
    for (TRecordBuffer* b : buffers_)
        FreeRecordBuffer(b);
    buffers_.clear();
    if (tempBuffer_) FreeRecordBuffer(tempBuffer_);
    tempBuffer_ = nullptr;
    calcBuffer_ = nullptr;
    filterBuffer_ = nullptr;
    bufferCount_ = 0;
    recordCount_ = 0;
    activeRecord_ = 0;
    currentRecord_ = -1;
}

// Made on first use and kept until FreeBuffers.
TRecordBuffer* TDataSet::TempBuffer() {
    if (!tempBuffer_) tempBuffer_ = NewBuffer();
    return tempBuffer_;
}

// The buffers are kept; only the window is emptied. With bof_ and eof_ both true, the set is at
// both ends and holds nothing.
void TDataSet::ClearBuffers() {
    recordCount_ = 0;
    activeRecord_ = 0;
    currentRecord_ = -1;
    bof_ = true;
    eof_ = true;
}

// The record just fetched into buffers_[0] becomes the window's only record, and the cursor is on
// it.
void TDataSet::ActivateBuffers() {
    recordCount_ = 1;
    activeRecord_ = 0;
    currentRecord_ = 0;
    bof_ = false;
    eof_ = false;
}

// This is a rotation. The buffer at CurIndex goes to NewIndex, and the buffers between move one
// place toward CurIndex. MoveBuffer(0, 3) on [A, B, C, D] gives [B, C, D, A].
void TDataSet::MoveBuffer(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    TRecordBuffer* buffer = buffers_[size_t(CurIndex)];
    if (CurIndex < NewIndex)
        std::move(buffers_.begin() + CurIndex + 1, buffers_.begin() + NewIndex + 1,
                  buffers_.begin() + CurIndex);
    else
        std::move_backward(buffers_.begin() + NewIndex, buffers_.begin() + CurIndex,
                           buffers_.begin() + CurIndex + 1);
    buffers_[size_t(NewIndex)] = buffer;
}

TRecordBuffer* TDataSet::ActiveBuffer() const {
    return activeRecord_ < recordCount_ ? buffers_[size_t(activeRecord_)] : nullptr;
}

// States not listed, dsSetKey among them, get no buffer here, so every field reads Null.
TRecordBuffer* TDataSet::GetActiveRecBuf() const {
    switch (state_) {
    case dsBrowse:
    case dsEdit:
    case dsInsert:
    case dsNewValue:
    case dsOldValue:
    case dsCurValue:
        return ActiveBuffer();
    case dsCalcFields:
    case dsInternalCalc:
        return calcBuffer_;
    case dsFilter:
        return filterBuffer_;
    default:
        return nullptr;
    }
}

void TDataSet::SetCurrentRecord(int Index) {
    // When the cursor already sits on that window record, nothing moves. CursorPosChanged sets
    // currentRecord_ to -1 to force a move.
    if (currentRecord_ == Index) return;
    TRecordBuffer* buffer = buffers_[size_t(Index)];
    // A stored or inserted record is reached through its buffer. The bfBOF and bfEOF markers put
    // the cursor before the first record or after the last.
    switch (buffer->BookmarkFlag) {
    case bfCurrent:
    case bfInserted:
        InternalSetToRecord(buffer);
        break;
    case bfBOF:
        InternalFirst();
        break;
    case bfEOF:
        InternalLast();
        break;
    }
    currentRecord_ = Index;
}

void TDataSet::UpdateCursorPos() {
    // An empty window has nothing to position on.
    if (recordCount_ > 0) SetCurrentRecord(activeRecord_);
}

TGetResult TDataSet::FetchRecord(TRecordBuffer* Buffer, TGetMode Mode, bool DoCheck, bool Exact) {
    for (;;) {
        const TGetResult result = GetRecord(Buffer, Mode, DoCheck);
        if (result != grOK) return result;
        Buffer->BookmarkFlag = bfCurrent;
        // Calculated values are computed for each fetched record before the filter runs, so a
        // filter can test calculated and lookup fields.
        ClearCalcFields(Buffer);
        GetCalcFields(Buffer);
        if (!FilterActive() || RecordFilter(Buffer)) return grOK;
        // Exactly this record was asked for, and the filter hides it.
        if (Exact) return grError;
        // A rejected record is passed over in the direction of travel.
        if (Mode == gmCurrent) Mode = gmNext;
    }
}

bool TDataSet::GetNextRecord() {
    // The cursor goes onto the window's last record, so gmNext fetches the record after it into
    // the spare buffer.
    if (recordCount_ > 0) SetCurrentRecord(recordCount_ - 1);
    const bool ok = FetchRecord(buffers_[size_t(recordCount_)], gmNext, true) == grOK;
    if (ok) {
        // The first record found opens the window. While there is room, the spare joins the
        // window. In a full window the first buffer turns into the new spare; activeRecord_ is not
        // changed, so callers such as MoveBy set it again.
        if (recordCount_ == 0)
            ActivateBuffers();
        else if (recordCount_ < bufferCount_)
            ++recordCount_;
        else
            MoveBuffer(0, recordCount_); // the window is full: its first record leaves it
        currentRecord_ = recordCount_ - 1;
    } else {
        // After a failed fetch the cursor's place is unknown, so the next SetCurrentRecord
        // positions it again.
        CursorPosChanged();
    }
    return ok;
}

bool TDataSet::GetPriorRecord() {
    // The cursor goes onto the window's first record, and the record before it is fetched into the
    // spare. The spare is then rotated to the front.
    if (recordCount_ > 0) SetCurrentRecord(0);
    const bool ok = FetchRecord(buffers_[size_t(recordCount_)], gmPrior, true) == grOK;
    if (ok) {
        if (recordCount_ == 0) {
            ActivateBuffers();
        } else {
            MoveBuffer(recordCount_, 0);
            // While there is room the active record stays the same; in a full window its last record
            // leaves and the active index now names the record before.
            if (recordCount_ < bufferCount_) {
                ++recordCount_;
                ++activeRecord_;
            }
        }
        currentRecord_ = 0;
    } else {
        CursorPosChanged();
    }
    return ok;
}

int TDataSet::GetNextRecords() {
    int n = 0;
    // Adds records until the window is full or the records run out, and returns how many were
    // added.
    while (recordCount_ < bufferCount_ && GetNextRecord())
        ++n;
    return n;
}

int TDataSet::GetPriorRecords() {
    int n = 0;
    while (recordCount_ < bufferCount_ && GetPriorRecord())
        ++n;
    return n;
}

void TDataSet::SetBufferCount(int Value) {
    Value = std::max(1, Value);
    // With no buffers (closed), the new size is not stored.
    if (Value == bufferCount_ || buffers_.empty()) return;
    int shift = 0;
    if (Value < bufferCount_) {
        // Records leave from the front as far as the active one must stay, then from the end.
        const int drop = std::max(0, activeRecord_ - (Value - 1));
        for (int i = 0; i < drop; ++i)
            MoveBuffer(0, bufferCount_);
        activeRecord_ -= drop;
        recordCount_ = std::min(recordCount_ - drop, Value);
        shift = drop;
        // Buffers past index Value are freed; the one at Value stays as the spare.
        for (size_t i = size_t(Value) + 1; i < buffers_.size(); ++i)
            FreeRecordBuffer(buffers_[i]);
        buffers_.resize(size_t(Value) + 1);
        CursorPosChanged();
    } else {
        while (buffers_.size() < size_t(Value) + 1)
            buffers_.push_back(NewBuffer());
    }
    bufferCount_ = Value;
    // The window is filled forward, then backward. Records added at the front reduce the shift
    // given to the links. This is skipped during an insert or a search-key edit, where the window
    // holds a record that is not stored.
    if (recordCount_ > 0 && state_ != dsInsert && state_ != dsSetKey) {
        GetNextRecords();
        shift -= GetPriorRecords();
    }
    ShiftLinks(shift);
}

void TDataSet::UpdateBufferCount() {
    // Closed (also while being destroyed, when no descendant is left to ask): nothing to size.
    if (buffers_.empty() || !IsCursorOpen()) return;
    // The window must be as large as the largest one asked for by any link of any data source, and
    // at least 1.
    int count = 1;
    for (TDataSource* ds : dataSources_)
        for (TDataLink* link : ds->dataLinks_)
            count = std::max(count, link->BufferCount());
    SetBufferCount(count);
}

void TDataSet::Resync(TResyncMode Mode) {
    TRecordBuffer* spare = buffers_[size_t(recordCount_)];
    // rmExact needs the cursor's own record, even when the filter hides it, and raises "Record not
    // found" when it cannot be fetched. Otherwise the current record is tried, then the next, then
    // the prior; when all three fail, the window is left empty.
    if (Mode & rmExact) {
        CursorPosChanged();
        if (FetchRecord(spare, gmCurrent, true, true) != grOK)
            DatabaseError(QString::fromLatin1(SRecordNotFound), this);
    } else if (FetchRecord(spare, gmCurrent, false) != grOK && FetchRecord(spare, gmNext, false) != grOK &&
               FetchRecord(spare, gmPrior, false) != grOK) {
        ClearBuffers();
        DataEvent(deDataSetChange, 0);
        return;
    }
    // This is how many records go before the active one. With rmCenter it is half the window, so
    // 10 buffers give 4; otherwise the active record keeps its index in the window.
    int count = (Mode & rmCenter) ? (bufferCount_ - 1) / 2 : activeRecord_;
    MoveBuffer(recordCount_, 0);
    ActivateBuffers();
    try {
        // Earlier records are fetched up to that count, then the window is filled forward. If room
        // is still left near the end, it is filled backward.
        while (count > 0 && GetPriorRecord())
            --count;
        GetNextRecords();
        GetPriorRecords();
    } catch (...) {
        // Controls are told of the new window even when fetching fails, before the error is raised
        // on.
        DataEvent(deDataSetChange, 0);
        throw;
    }
    DataEvent(deDataSetChange, 0);
}

// Navigation

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    // The cursor goes before the first record on an empty window, and the window is filled forward
    // from there.
    ClearBuffers();
    try {
        InternalFirst();
        GetNextRecord();
        GetNextRecords();
    } catch (...) {
        bof_ = true;
        DataEvent(deDataSetChange, 0);
        throw;
    }
    // Bof is always true after First; Eof is true only when no record was found.
    bof_ = true;
    eof_ = recordCount_ == 0;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    try {
        InternalLast();
        // With the window empty, GetPriorRecord does not reposition, so it fetches backward from
        // the end set by InternalLast.
        GetPriorRecord();
        GetPriorRecords();
    } catch (...) {
        eof_ = true;
        DataEvent(deDataSetChange, 0);
        throw;
    }
    eof_ = true;
    bof_ = recordCount_ == 0;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

int TDataSet::MoveBy(int Distance) {
    CheckBrowseMode();
    int result = 0;
    DoBeforeScroll();
    // Moving toward an edge already reached fetches nothing and returns 0, though both scroll
    // events still fire.
    if ((Distance > 0 && !eof_) || (Distance < 0 && !bof_)) {
        bof_ = false;
        eof_ = false;
        int shift = 0;
        // shift counts the records that passed through the window. If it reaches the window size,
        // the whole view is new. With 5 buffers, a move of 7 past a full window gives
        // deDataSetChange; a smaller shift lets links scroll by shift.
        auto notify = [&] {
            if (std::abs(shift) >= bufferCount_)
                DataEvent(deDataSetChange, 0);
            else
                DataEvent(deDataSetScroll, shift);
        };
        try {
            while (Distance > 0 && !eof_) {
                // Inside the window only the active index moves; no fetch is needed.
                if (activeRecord_ < recordCount_ - 1) {
                    ++activeRecord_;
                    --Distance;
                    ++result;
                } else {
                    // A fetch in a full window rotates it and counts as a shift. With room left,
                    // the window just grows.
                    const bool full = recordCount_ == bufferCount_;
                    if (GetNextRecord()) {
                        if (full) ++shift;
                        activeRecord_ = recordCount_ - 1;
                        --Distance;
                        ++result;
                    } else {
                        eof_ = true;
                    }
                }
            }
            while (Distance < 0 && !bof_) {
                if (activeRecord_ > 0) {
                    --activeRecord_;
                    ++Distance;
                    --result;
                } else if (GetPriorRecord()) {
                    --shift;
                    activeRecord_ = 0;
                    ++Distance;
                    --result;
                } else {
                    bof_ = true;
                }
            }
        } catch (...) {
            notify();
            throw;
        }
        notify();
    }
    DoAfterScroll();
    return result;
}

int TDataSet::RecordCount() const {
    // Raises when closed. The descendant answers -1 when it cannot count.
    CheckActive();
    return GetRecordCount();
}

int TDataSet::RecNo() const {
    CheckActive();
    return GetRecNo();
}

void TDataSet::SetRecNo(int Value) {
    CheckBrowseMode();
    DoBeforeScroll();
    // The cursor goes onto the active record before the descendant moves it. The window is then
    // centred on the record reached.
    UpdateCursorPos();
    SetRecNoValue(Value);
    Resync(rmCenter);
    DoAfterScroll();
}

// Bookmarks

TBookmark TDataSet::GetBookmark() const {
    // Only a stored record gives a bookmark. An inserted record or a bfBOF or bfEOF marker gives
    // an empty one.
    if ((state_ == dsBrowse || state_ == dsEdit || state_ == dsInsert) && !IsEmpty() &&
        ActiveBuffer()->BookmarkFlag == bfCurrent)
        return GetBookmarkData(ActiveBuffer());
    return TBookmark();
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
    // An empty bookmark is ignored, and no events fire.
    if (Bookmark.isEmpty()) return;
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(Bookmark);
    // The window is centred on the record. It raises when the record is gone or the filter hides
    // it.
    Resync(rmExact | rmCenter);
    DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark&) const {
    // The base cannot tell, so it treats every bookmark as invalid.
    return false;
}

int TDataSet::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
    // Empty bookmarks come first, and two empty ones compare equal.
    if (Bookmark1.isEmpty() || Bookmark2.isEmpty())
        return Bookmark1.isEmpty() ? (Bookmark2.isEmpty() ? 0 : -1) : 1;
    const int c = Bookmark1.compare(Bookmark2);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TBookmarkStr TDataSet::Bookmark() const {
    // Latin-1 maps each byte to one character and back, so SetBookmark gets the same bookmark
    // bytes.
    return QString::fromLatin1(GetBookmark());
}

void TDataSet::SetBookmark(const TBookmarkStr& Value) {
    GotoBookmark(Value.toLatin1());
}

// Searching

// Texts compare as the locale does; an empty key (NULL or '') is the empty text, which a NULL
// text is too, and a partial empty key matches every text.
bool TDataSet::RecordMatches(const QList<TField*>& Fields, const Variant& KeyValues,
                             TLocateOptions Options) const {
    for (int i = 0; i < Fields.size(); ++i) {
        TField* field = Fields[i];
        Variant wanted = KeyValues;
        // For an array key, field i takes element i counted from the array's low bound. A single
        // value is compared against every field.
        if (KeyValues.IsArray()) wanted = VarArrayGet(KeyValues, {VarArrayLowBound(KeyValues, 1) + i});
        const bool wantNull = wanted.IsNull() || wanted.IsEmpty();
        const TFieldType t = field->DataType();
        // Text types compare as text, with NULL read as ''.
        if (t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid ||
            t == ftMemo || t == ftWideMemo) {
            const String have = field->IsNull() ? String() : field->AsString();
            const String want = wantNull ? String() : VarToStr(wanted);
            const bool caseless = Options.testFlag(loCaseInsensitive);
            if (Options.testFlag(loPartialKey)) {
                if (want.isEmpty()) continue;
                // A partial key compares only the start of the text. A text of "Smithson" and a
                // key of "Smi" give a head of "Smi", which matches.
                const String head = have.left(want.size());
                if (caseless ? !AnsiSameText(head, want) : head != want) return false;
            } else if (caseless ? !AnsiSameText(have, want) : have != want) {
                return false;
            }
            continue;
        }
        // For other types, NULL matches only NULL.
        if (field->IsNull() || wantNull) {
            if (field->IsNull() != wantNull) return false;
            continue;
        }
        // The key is converted to the field's own type before comparing.
        if (!VarSameValue(field->AsVariant(), field->NativeValue(wanted))) return false;
    }
    return true;
}

bool TDataSet::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
    CheckBrowseMode();
    // Unknown field names raise here, before the cursor moves.
    const QList<TField*> fields = GetFieldList(KeyFields);
    TRecordBuffer* record = TempBuffer();
    bool found = false;
    // The scan runs from the first record through the temporary buffer, so the window stays
    // untouched. FetchRecord passes over records the filter hides. Because the cursor leaves the
    // window's record, its position is marked unknown.
    InternalFirst();
    CursorPosChanged();
    while (!found && FetchRecord(record, gmNext, true) == grOK)
        WithRecord(record, [&] { found = RecordMatches(fields, KeyValues, Options); });
    // With no match, the window stays as it was and no scroll events fire.
    if (!found) return false;
    const TBookmark bookmark = GetBookmarkData(record);
    DoBeforeScroll();
    InternalGotoBookmark(bookmark);
    Resync(rmExact | rmCenter);
    DoAfterScroll();
    return true;
}

Variant TDataSet::Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) {
    CheckBrowseMode();
    const QList<TField*> fields = GetFieldList(KeyFields);
    TRecordBuffer* record = TempBuffer();
    // Lookup compares exactly, with no locate options. The window stays as it is, and no scroll
    // events fire.
    Variant result = Null();
    InternalFirst();
    CursorPosChanged();
    bool found = false;
    while (!found && FetchRecord(record, gmNext, true) == grOK)
        WithRecord(record, [&] {
            found = RecordMatches(fields, KeyValues, {});
            // The result fields are read while WithRecord makes the matching record's buffer the
            // one fields read from.
            if (found) result = FieldValues(ResultFields);
        });
    return result;
}
