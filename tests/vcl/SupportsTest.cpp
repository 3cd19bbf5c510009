// Interfaces by GUID: an object of one library offers an interface that code of another asks for by
// its GUID alone, as the data dialogs ask a data set for the data-set extension interface.
#include <gtest/gtest.h>

#include "vcl/SysUtils.h"

namespace {

// An interface as another library declares it.
class IRecordSource : public IInterface {
public:
    // The IID is all that links the asking code to this interface; the object is found to offer it
    // only through QueryInterface.
    static constexpr TGUID IID = TGUID::FromText("{AA571021-CF01-11D4-8066-0001026A982B}");
    virtual int RecordCount() const = 0;
};

class IUnrelated : public IInterface {
public:
    static constexpr TGUID IID = TGUID::FromText("{0F0E0D0C-0B0A-0908-0706-050403020100}");
};

class OfferingObject : public TObject, public IRecordSource {
public:
    int RecordCount() const override { return 42; }
    HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
        // QueryInterfaces is expected to answer for the listed interfaces, IRecordSource and the
        // IInterface base, and to refuse every other IID.
        return mox::system::QueryInterfaces<IRecordSource, IInterface>(this, IID, Obj);
    }
};

class PlainObject : public TObject {};

TEST(Supports, AnObjectOffersTheInterfacesItImplementsAndNoOthers) {
    OfferingObject offering;
    PlainObject plain;
    IRecordSource* source = nullptr;
    ASSERT_TRUE(Supports(&offering, source));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->RecordCount(), 42);
    // A GUID parsed from lower-case text equals the IID parsed from upper-case text, so the query
    // matches.
    EXPECT_TRUE(Supports(&offering, TGUID::FromText("{aa571021-cf01-11d4-8066-0001026a982b}")));
    EXPECT_TRUE(Supports(&offering, IInterface::IID));

    // The cast only fills the out pointer with a non-null value, so that the test can see Supports
    // clear it on refusal.
    IUnrelated* unrelated = reinterpret_cast<IUnrelated*>(&offering);
    EXPECT_FALSE(Supports(&offering, unrelated));
    EXPECT_EQ(unrelated, nullptr) << "a refused interface leaves nothing behind";
    source = reinterpret_cast<IRecordSource*>(&plain);
    EXPECT_FALSE(Supports(&plain, source));
    EXPECT_EQ(source, nullptr);
    // A null object supports nothing.
    EXPECT_FALSE(Supports(static_cast<const TObject*>(nullptr), IRecordSource::IID));
}

TEST(Supports, GUIDsReadAndWriteAsTheirBracedText) {
    const TGUID id = StringToGUID("{aa571021-CF01-11d4-8066-0001026A982B}");
    EXPECT_EQ(id, IRecordSource::IID);
    EXPECT_EQ(id.D1, 0xAA571021u);
    EXPECT_EQ(id.D4[7], 0x2B);
    EXPECT_EQ(GUIDToString(id), "{AA571021-CF01-11D4-8066-0001026A982B}");
    // Rejected in turn: empty text, missing braces, a digit short, an extra character, a misplaced
    // hyphen and a non-hexadecimal letter. Each must raise EConvertError quoting the text.
    for (const char* bad : {"", "AA571021-CF01-11D4-8066-0001026A982B", "{AA571021-CF01-11D4-8066-0001026A982}",
                            "{AA571021-CF01-11D4-8066-0001026A982BX}", "{AA571021CF01-11D4-8066-0001026A982B0}",
                            "{GA571021-CF01-11D4-8066-0001026A982B}"}) {
        try {
            StringToGUID(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid GUID value").arg(bad));
        }
    }
}

} // namespace
