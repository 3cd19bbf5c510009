#pragma once
// The expression evaluator: computes the value of a canonical expression buffer for the current record
// of a record source that a descendant supplies (field values, navigation for aggregates, and the
// bracketing of each evaluation).
#include <memory>
#include <vector>

#include "lib/canexpr/ExprData.h"
#include "lib/canexpr/ExprRules.h"
#include "vcl/Variants.h"

// Node classes, operators, constant types and functions the evaluator does not handle.
MOX_DECLARE_EXCEPTION(ENotSupported, Exception);

class TExprProgram;
class TExprQuickWalk;

// A field's value as a source hands it to the evaluator, with its logical type and size: numbers,
// Booleans and texts as they are, without a variant, anything else as a variant. Until a setter
// runs it is NULL of type fldUNKNOWN and size 0. A value set here stands for the variant the
// matching constructor makes (SetInteger a varInteger, SetText a varString, and so on).
class TExprFieldValue {
public:
    // Slot receives a value set as a variant.
    explicit TExprFieldValue(TExprValue& Slot) : slot_(&Slot) {}

    void SetNull(int DataType, int DataSize) { Set(TKind::Null, DataType, DataSize); }
    void SetBoolean(bool Value, int DataType, int DataSize) {
        Set(TKind::Boolean, DataType, DataSize);
        i_ = Value ? -1 : 0;
    }
    void SetInteger(int Value, int DataType, int DataSize) {
        Set(TKind::Integer, DataType, DataSize);
        i_ = Value;
    }
    void SetCurrency(Currency Value, int DataType, int DataSize) {
        Set(TKind::Money, DataType, DataSize);
        i_ = Value.Raw();
    }
    void SetFloat(double Value, int DataType, int DataSize) {
        Set(TKind::Real, DataType, DataSize);
        d_ = Value;
    }
    // The text is read where it is, not copied: it must stay there, unchanged, until the
    // evaluation ends (aggregates moving the source included).
    void SetText(const String& Value, int DataType, int DataSize) {
        Set(TKind::Text, DataType, DataSize);
        text_ = &Value;
    }
    void SetVariant(Variant Value, int DataType, int DataSize) {
        Set(TKind::Held, DataType, DataSize);
        slot_->Value = std::move(Value);
        slot_->DataType = DataType;
        slot_->DataSize = DataSize;
    }

    // What was set, as the evaluator reads it.
    enum class TKind : unsigned char {
        Null,
        Boolean, // I: -1 or 0
        Integer, // I
        Money,   // I: the raw count of ten-thousandths
        Real,    // D
        Text,    // Text
        Held     // the slot's variant
    };
    TKind Kind() const { return kind_; }
    int DataType() const { return dataType_; }
    int DataSize() const { return dataSize_; }
    Int64 I() const { return i_; }
    double D() const { return d_; }
    const String& Text() const { return *text_; }
    // The value as a variant in the slot.
    TExprValue& Materialize();

private:
    void Set(TKind kind, int dataType, int dataSize) {
        kind_ = kind;
        dataType_ = dataType;
        dataSize_ = dataSize;
    }

    TKind kind_ = TKind::Null;
    int dataType_ = fldUNKNOWN;
    int dataSize_ = 0;
    Int64 i_ = 0;
    double d_ = 0;
    const String* text_ = nullptr;
    TExprValue* slot_;
};

class TmoxExprEvaluator : public TObject {
public:
    TmoxExprEvaluator();
    ~TmoxExprEvaluator() override;
    String ClassName() const override { return QStringLiteral("TmoxExprEvaluator"); }

    // Replaces the held buffer with a copy of the first iTotalSize bytes of `Data`; an empty `Data`
    // leaves none. A malformed buffer raises EExprDataError and keeps the held one.
    virtual void SetData(const TExprData& Data);
    bool HasData() const { return program_ != nullptr; }
    // Whether the held buffer calls an aggregate (SUM, MIN, MAX, AVG, COUNT), which walks the records.
    bool UsesAggregates() const;
    // The held copy (empty when there is none).
    TExprData Data() const;

    // BeginEvaluate, the value of the root node (NULL, type 0, size 0 without a buffer), and
    // EndEvaluate, which runs also when the evaluation fails; errors pass on.
    Variant Evaluate(int& DataType, int& DataSize);
    Variant Evaluate();

protected:
    // The value of field number `FieldNo` (from 1) named `FieldName`, with its logical type and size.
    // Aggregates read the record that First gives even when Eof is already true then, so a source
    // answers NULL when it has no record. The default answers NULL, type 0, size 0.
    virtual Variant GetFieldValue(int FieldNo, const String& FieldName, int& DataType, int& DataSize);
    // The same into Value, for a source that can hand its values over without a variant; the
    // default sets GetFieldValue's answer. Every field read of the evaluator comes through here.
    virtual void ReadField(int FieldNo, const String& FieldName, TExprFieldValue& Value);
    // Navigation for aggregates; by default a source without records.
    virtual void First() {}
    virtual void Next() {}
    virtual bool Eof() { return true; }
    // Around the scan of one aggregate; EndAggregate runs also when the scan fails.
    virtual void BeginAggregate() {}
    virtual void EndAggregate() {}
    // Around every Evaluate.
    virtual void BeginEvaluate() {}
    virtual void EndEvaluate() {}

private:
    class Machine;
    friend class Machine;
    class WalkHost;
    friend class WalkHost;
    friend class TExprQuickWalk; // reads the fields

    void EndWalk() {
        if (--evaluating_ == 0 && !retired_.empty()) retired_.clear();
    }

    std::shared_ptr<const TExprProgram> program_;
    // The quick walk prepared for program_.
    std::shared_ptr<const TExprQuickWalk> quick_;
    // Evaluations under way (a hook may evaluate again), and the buffers (with their quick walks)
    // replaced meanwhile.
    int evaluating_ = 0;
    std::vector<std::shared_ptr<const void>> retired_;
    // The node values of the last evaluation, whose room the next one reuses.
    std::vector<TExprValue> held_;
};
