// Every number field keeps its value as one variant type (int, Int64, double, Currency) and
// NativeValue is the one gate to it: each setter converts there, rounds or range-checks there and
// raises the field's message there, so that a value read back is always one the field can hold.
// The texts go through the number picture language (FormatFloat, FormatCurr).
#include "vcl/db/NumericFields.h"

#include <cmath>
#include <limits>

#include "vcl/SysUtils.h"
#include "vcl/db/Consts.h"

using namespace DBConsts;

namespace {
// Null and Empty both count as no value, and every NativeValue turns them into Null, so an unset
// input clears the field.
bool IsValue(const Variant& v) {
    return !v.IsNull() && !v.IsEmpty();
}

// Rounds half to even, as the platform's Round does.
double RoundEven(double value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

bool ToInt64(const Variant& v, Int64& out) {
    try {
        // A string is trimmed and must read as a whole integer, so the text "12.5" fails while the
        // double 12.5 rounds to 12.
        if (VarIsStr(v)) return TryStrToInt64(Trim(v.ToString()), out);
        if (v.VarType() == varDouble || v.VarType() == varSingle || v.VarType() == varDate) {
            const double d = RoundEven(v.ToDouble());
            // The bounds are -2^63 and 2^63. The upper one is excluded because 2^63 does not fit
            // in Int64 while -2^63 does. NaN and infinities fail.
            if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return false;
            out = Int64(d);
            return true;
        }
        // Every other variant type converts directly; a variant error becomes false instead of
        // escaping.
        out = v.ToInt64();
        return true;
    } catch (const EVariantError&) {
        return false;
    }
}

bool ToDouble(const Variant& v, double& out) {
    try {
        if (VarIsStr(v)) return TryStrToFloat(Trim(v.ToString()), out);
        out = v.ToDouble();
        // A non-string variant that converts to NaN or infinity is refused, so a float field never
        // stores one.
        return std::isfinite(out);
    } catch (const EVariantError&) {
        return false;
    }
}

bool ToCurrency(const Variant& v, Currency& out) {
    try {
        if (VarIsStr(v)) return TryStrToCurr(Trim(v.ToString()), out);
        out = v.ToCurrency();
        return true;
    } catch (const EVariantError&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
}

// The integer fields' text of a value: its digits, or the number picture's text when there is one.
String IntegerText(Int64 value, const String& picture) {
    // With a picture, the integer passes through FormatFloat as an Extended.
    return picture.isEmpty() ? IntToStr(value) : FormatFloat(picture, Extended(value));
}

// The integer fields' text input: an empty text clears the field; any other must read as an
// integer, which the field then takes through its large-integer setter and so its range check.
void SetIntegerText(TField& field, const String& value) {
    // Text made only of whitespace also clears the field.
    const String text = Trim(value);
    if (text.isEmpty()) {
        field.Clear();
        return;
    }
    Int64 v = 0;
    if (!TryStrToInt64(text, v)) DatabaseErrorFmt(SInvalidIntegerValue, {value, field.DisplayName()});
    // The large-integer setter lets text beyond int reach the range check. "3000000000" in an
    // integer field raises the range message, not the invalid-integer message.
    field.SetAsLargeInt(v);
}
} // namespace

// TNumericField

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) {
    // Every numeric field starts right-justified.
    SetAlignment(taRightJustify);
}

void TNumericField::SetDisplayFormat(const String& Value) {
    displayFormat_ = Value;
    PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& Value) {
    editFormat_ = Value;
    PropertyChanged(false);
}

bool TNumericField::IsValidChar(QChar InputChar) const {
    // The base class accepts digits and signs only; the float and BCD fields add their separators.
    return (InputChar >= u'0' && InputChar <= u'9') || InputChar == u'+' || InputChar == u'-';
}

String TNumericField::PictureFor(bool DisplayText) const {
    // Display text always uses DisplayFormat. Edit text uses EditFormat and falls back to
    // DisplayFormat when EditFormat is empty.
    return DisplayText || editFormat_.isEmpty() ? displayFormat_ : editFormat_;
}

// TIntegerField

TIntegerField::TIntegerField(TComponent* AOwner)
    : TIntegerField(AOwner, ftInteger, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) {}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType Type, Int64 MinRange, Int64 MaxRange)
    : TNumericField(AOwner), minRange_(MinRange), maxRange_(MaxRange) {
    SetDataType(Type);
    // The widths fit each range's longest text: "-32768" is 6 characters, "65535" is 5,
    // "-2147483648" is 11.
    defaultWidth_ = Type == ftSmallint ? 6 : Type == ftWord ? 5 : 11;
}

void TIntegerField::CheckRange(Int64 Value) const {
    Int64 low = minRange_, high = maxRange_;
    // MinValue and MaxValue both zero mean no user limit. Otherwise they can only narrow the
    // type's range: a small-integer field with 0..100000 accepts 0..32767.
    if (minValue_ != 0 || maxValue_ != 0) {
        low = std::max<Int64>(low, minValue_);
        high = std::min<Int64>(high, maxValue_);
    }
    if (Value < low || Value > high)
        DatabaseErrorFmt(SFieldRangeError, {IntToStr(Value), DisplayName(), IntToStr(low), IntToStr(high)});
}

Variant TIntegerField::NativeValue(const Variant& Value) const {
    if (!IsValue(Value)) return Null();
    Int64 v = 0;
    if (!ToInt64(Value, v)) ValueError();
    CheckRange(v);
    // After CheckRange the value lies within this class's limits, which never go past int, so the
    // cast keeps it whole.
    return int(v);
}

String TIntegerField::GetAsString() const {
    const Variant v = GetData();
    // AsString ignores both pictures; only GetClassText applies them.
    return IsValue(v) ? IntegerText(v.ToInt(), String()) : String();
}

void TIntegerField::SetAsStringValue(const String& Value) {
    SetIntegerText(*this, Value);
}

int TIntegerField::GetAsInteger() const {
    const Variant v = GetData();
    return IsValue(v) ? v.ToInt() : 0;
}

void TIntegerField::SetAsIntegerValue(int Value) {
    SetData(NativeValue(Value));
}
Int64 TIntegerField::GetAsLargeInt() const {
    return GetAsInteger();
}
void TIntegerField::SetAsLargeIntValue(Int64 Value) {
    // The whole Int64 reaches NativeValue, so a value beyond the field's range raises instead of
    // being cut to int.
    SetData(NativeValue(Variant((long long)Value)));
}
double TIntegerField::GetAsFloat() const {
    return GetAsInteger();
}
void TIntegerField::SetAsFloatValue(double Value) {
    // The double is rounded half to even by ToInt64 before the range check: 2.5 stores 2.
    SetData(NativeValue(Value));
}
Currency TIntegerField::GetAsCurrency() const {
    return Currency(GetAsInteger());
}
void TIntegerField::SetAsCurrencyValue(Currency Value) {
    SetData(NativeValue(Value));
}

String TIntegerField::GetClassText(bool DisplayText) const {
    const Variant v = GetData();
    return IsValue(v) ? IntegerText(v.ToInt(), PictureFor(DisplayText)) : String();
}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint, -32768, 32767) {}
TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord, 0, 65535) {}
TAutoIncField::TAutoIncField(TComponent* AOwner)
    : TIntegerField(AOwner, ftAutoInc, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) {}

// TLargeintField

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(ftLargeint);
}

Variant TLargeintField::NativeValue(const Variant& Value) const {
    if (!IsValue(Value)) return Null();
    Int64 v = 0;
    if (!ToInt64(Value, v)) ValueError();
    // The type adds no range of its own here; only a user MinValue or MaxValue, either nonzero,
    // limits the value.
    if ((minValue_ != 0 || maxValue_ != 0) && (v < minValue_ || v > maxValue_))
        DatabaseErrorFmt(SFieldRangeError, {IntToStr(v), DisplayName(), IntToStr(Int64(minValue_)),
                                            IntToStr(Int64(maxValue_))});
    return (long long)v;
}

String TLargeintField::GetAsString() const {
    const Variant v = GetData();
    return IsValue(v) ? IntegerText(v.ToInt64(), String()) : String();
}

void TLargeintField::SetAsStringValue(const String& Value) {
    SetIntegerText(*this, Value);
}

int TLargeintField::GetAsInteger() const {
    const Int64 v = GetAsLargeInt();
    // A stored value outside int raises instead of being truncated: 5000000000 cannot be read as
    // an integer.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) ValueError();
    return int(v);
}

void TLargeintField::SetAsIntegerValue(int Value) {
    SetData(NativeValue(Value));
}

Int64 TLargeintField::GetAsLargeInt() const {
    const Variant v = GetData();
    return IsValue(v) ? v.ToInt64() : 0;
}

void TLargeintField::SetAsLargeIntValue(Int64 Value) {
    SetData(NativeValue(Variant((long long)Value)));
}
double TLargeintField::GetAsFloat() const {
    return double(GetAsLargeInt());
}
void TLargeintField::SetAsFloatValue(double Value) {
    SetData(NativeValue(Value));
}

String TLargeintField::GetClassText(bool DisplayText) const {
    const Variant v = GetData();
    return IsValue(v) ? IntegerText(v.ToInt64(), PictureFor(DisplayText)) : String();
}

// TFloatField

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(ftFloat);
}

void TFloatField::SetCurrency(bool Value) {
    currency_ = Value;
    PropertyChanged(false);
}

void TFloatField::SetPrecision(int Value) {
    // Precision is held to 2..15 significant digits: 20 becomes 15 and 0 becomes 2.
    precision_ = std::clamp(Value, 2, 15);
    PropertyChanged(false);
}

Variant TFloatField::NativeValue(const Variant& Value) const {
    if (!IsValue(Value)) return Null();
    double v = 0;
    if (!ToDouble(Value, v)) ValueError();
    if ((minValue_ != 0 || maxValue_ != 0) && (v < minValue_ || v > maxValue_))
        DatabaseErrorFmt(SFieldRangeError,
                         {FloatToStr(v), DisplayName(), FloatToStr(minValue_), FloatToStr(maxValue_)});
    return v;
}

bool TFloatField::IsValidChar(QChar InputChar) const {
    // The locale's decimal separator and the exponent letters are allowed too, so "1,5e3" can be
    // typed where the separator is a comma.
    return TNumericField::IsValidChar(InputChar) || InputChar == FormatSettings.DecimalSeparator ||
           InputChar == u'E' || InputChar == u'e';
}

String TFloatField::GetAsString() const {
    const Variant v = GetData();
    return IsValue(v) ? FloatToStr(v.ToDouble()) : String();
}

void TFloatField::SetAsStringValue(const String& Value) {
    const String text = Trim(Value);
    if (text.isEmpty()) {
        Clear();
        return;
    }
    double v = 0;
    // The error quotes the input as given, before trimming.
    if (!TryStrToFloat(text, v)) DatabaseErrorFmt(SInvalidFloatValue, {Value, DisplayName()});
    SetAsFloatValue(v);
}

int TFloatField::GetAsInteger() const {
    // The value is rounded half to even before the int range test, so 2.5 reads as 2.
    const double v = RoundEven(GetAsFloat());
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) ValueError();
    return int(v);
}

void TFloatField::SetAsIntegerValue(int Value) {
    SetAsFloatValue(Value);
}

Int64 TFloatField::GetAsLargeInt() const {
    Int64 v = 0;
    // Going through ToInt64 gives the same rounding and ±2^63 bound as the integer setters.
    if (!ToInt64(Variant(GetAsFloat()), v)) ValueError();
    return v;
}

void TFloatField::SetAsLargeIntValue(Int64 Value) {
    SetAsFloatValue(double(Value));
}

double TFloatField::GetAsFloat() const {
    const Variant v = GetData();
    return IsValue(v) ? v.ToDouble() : 0.0;
}

void TFloatField::SetAsFloatValue(double Value) {
    SetData(NativeValue(Value));
}

Currency TFloatField::GetAsCurrency() const {
    Currency c;
    // A value outside Currency's range raises ValueError instead of wrapping.
    if (!ToCurrency(Variant(GetAsFloat()), c)) ValueError();
    return c;
}

void TFloatField::SetAsCurrencyValue(Currency Value) {
    SetAsFloatValue(Value.ToDouble());
}

String TFloatField::GetClassText(bool DisplayText) const {
    const Variant v = GetData();
    if (!IsValue(v)) return String();
    const double d = v.ToDouble();
    const String picture = PictureFor(DisplayText);
    // A picture wins. Without one, the currency flag picks ffCurrency for display and ffFixed for
    // editing with the locale's currency decimals; otherwise ffGeneral with precision_ significant
    // digits.
    if (!picture.isEmpty()) return FormatFloat(picture, d);
    if (currency_)
        return FloatToStrF(d, DisplayText ? ffCurrency : ffFixed, precision_,
                           FormatSettings.CurrencyDecimals);
    return FloatToStrF(d, ffGeneral, precision_, 0);
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
    // A currency field is a float field whose currency flag starts on.
    SetDataType(ftCurrency);
    SetCurrency(true);
}

// TBCDField

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(ftBCD);
    // For BCD fields Size is the number of decimals kept, 4 by default.
    SetSizeValue(4);
}

void TBCDField::SetCurrency(bool Value) {
    currency_ = Value;
    PropertyChanged(false);
}

void TBCDField::SetPrecision(int Value) {
    // A negative precision becomes 0, and 0 turns off the digit-count check in NativeValue.
    precision_ = std::max(0, Value);
    PropertyChanged(false);
}

Variant TBCDField::NativeValue(const Variant& Value) const {
    if (!IsValue(Value)) return Null();
    ::Currency c;
    if (!ToCurrency(Value, c)) ValueError();
    // Keep the declared decimals, rounding half away from zero.
    const int decimals = std::clamp(Size(), 0, 4);
    if (decimals < 4) {
        Int64 unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        Int64 raw = c.Raw();
        const Int64 rest = raw % unit;
        raw -= rest;
        // Half away from zero. With Size 2, 1.2350 is raw 12350, unit 100, rest 50: raw drops to
        // 12300, then 2*50 >= 100 adds 100, giving 1.24. For -1.2350 the rest is -50, so the
        // result is -1.24.
        if (2 * std::abs(rest) >= unit) raw += rest < 0 ? -unit : unit;
        c = ::Currency::FromRaw(raw);
    }
    if (precision_ > 0) {
        // Room left for whole digits. With precision 5 and Size 2 the limit is 1000: 999.99 passes
        // and 1000.00 raises.
        const int integerDigits = precision_ - decimals;
        long double limit = 1;
        for (int i = 0; i < integerDigits; ++i)
            limit *= 10;
        if (std::fabs(c.ToExtended()) >= limit) ValueError();
    }
    // The check sees the value after rounding, so an input that rounds into the range is accepted.
    if ((minValue_.Raw() != 0 || maxValue_.Raw() != 0) && (c < minValue_ || c > maxValue_))
        DatabaseErrorFmt(SFieldRangeError,
                         {CurrToStr(c), DisplayName(), CurrToStr(minValue_), CurrToStr(maxValue_)});
    return c;
}

bool TBCDField::IsValidChar(QChar InputChar) const {
    // No exponent letters are accepted, since the text must read as a Currency.
    return TNumericField::IsValidChar(InputChar) || InputChar == FormatSettings.DecimalSeparator;
}

String TBCDField::GetAsString() const {
    const Variant v = GetData();
    return IsValue(v) ? CurrToStr(v.ToCurrency()) : String();
}

void TBCDField::SetAsStringValue(const String& Value) {
    const String text = Trim(Value);
    if (text.isEmpty()) {
        Clear();
        return;
    }
    ::Currency c;
    // The parsed value still goes through NativeValue, so it is rounded to Size decimals like any
    // other input.
    if (!TryStrToCurr(text, c)) DatabaseErrorFmt(SInvalidFloatValue, {Value, DisplayName()});
    SetAsCurrencyValue(c);
}

int TBCDField::GetAsInteger() const {
    Int64 v = 0;
    // A value outside int raises instead of being truncated.
    if (!ToInt64(Variant(GetAsCurrency()), v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        ValueError();
    return int(v);
}

void TBCDField::SetAsIntegerValue(int Value) {
    SetAsCurrencyValue(::Currency(Value));
}

Int64 TBCDField::GetAsLargeInt() const {
    Int64 v = 0;
    if (!ToInt64(Variant(GetAsCurrency()), v)) ValueError();
    return v;
}

void TBCDField::SetAsLargeIntValue(Int64 Value) {
    // An Int64 beyond Currency's range fails ToCurrency and raises ValueError.
    SetData(NativeValue(Variant((long long)Value)));
}
double TBCDField::GetAsFloat() const {
    return GetAsCurrency().ToDouble();
}
void TBCDField::SetAsFloatValue(double Value) {
    SetData(NativeValue(Value));
}

::Currency TBCDField::GetAsCurrency() const {
    const Variant v = GetData();
    // A null value reads as a zero Currency.
    return IsValue(v) ? v.ToCurrency() : ::Currency();
}

void TBCDField::SetAsCurrencyValue(::Currency Value) {
    SetData(NativeValue(Value));
}

String TBCDField::GetClassText(bool DisplayText) const {
    const Variant v = GetData();
    if (!IsValue(v)) return String();
    const ::Currency c = v.ToCurrency();
    const String picture = PictureFor(DisplayText);
    // The Currency value goes to FormatCurr as it is, not through a double.
    if (!picture.isEmpty()) return FormatCurr(picture, c);
    if (currency_) return CurrToStrF(c, DisplayText ? ffCurrency : ffFixed, FormatSettings.CurrencyDecimals);
    return CurrToStr(c);
}

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TBCDField(AOwner) {
    // Behaves exactly as a BCD field and differs only in the type it reports.
    SetDataType(ftFMTBcd);
}
