// A property storage on the base of an inherited form: every level of the form is read before the
// one Loaded pass, so that the storage hooks the events that the page's own resource sets. The page
// reopens where it was closed, and its own OnShow handler still runs.
#include <QStringList>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxPropStore.h"
#include "vcl/IniFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/CustomForm.h"

class TStoredPageBase : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStoredPageBase(TComponent* AOwner) : TForm(AOwner) {
        InitInheritedComponent(this, &TForm::staticMetaObject);
    }
};

class TStoredPage : public TStoredPageBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStoredPage(TComponent* AOwner) : TStoredPageBase(AOwner) {
        InitInheritedComponent(this, &TForm::staticMetaObject);
    }
    QStringList shown;
    Q_INVOKABLE void FormShow(TObject*) { shown << QStringLiteral("%1,%2").arg(Left()).arg(Top()); }
};

namespace {

const bool registered = [] {
    RegisterClasses<TStoredPageBase, TStoredPage>();
    return true;
}();

TEST(PropStorageInheritedForm, APageWithItsOwnOnShowReopensWhereItWasClosedAndItsHandlerStillRuns) {
    mox::test::ScratchDir dir;
    TmoxAppIniFile file(nullptr);
    file.SetIniFileType(ftIniFile);
    file.SetIniFileName(dir.File("settings.ini"));
    auto open = [&] {
        auto* page = static_cast<TStoredPage*>(TPersistentClass::Of<TStoredPage>().CreateComponent(nullptr));
        auto* storage = qobject_cast<TmoxPropStorage*>(page->FindComponent("psStore"));
        EXPECT_TRUE(storage);
        if (storage) storage->SetAppIniFile(&file);
        return page;
    };

    TStoredPage* page = open();
    EXPECT_EQ(page->Caption(), "Stored page");
    EXPECT_FALSE(page->ComponentState() & csLoading);
    page->Show();
    EXPECT_EQ(page->shown, QStringList{"10,10"});
    page->SetBounds(120, 90, 300, 200);
    page->Close();
    delete page;
    {
        TMemIniFile ini(dir.File("settings.ini"));
        EXPECT_EQ(ini.ReadString("TStoredPage", "StoredPage_Left", "<missing>"), "120");
        EXPECT_EQ(ini.ReadString("TStoredPage", "StoredPage_Top", "<missing>"), "90");
    }

    // The next time: the storage restores the place before the page's own handler runs.
    page = open();
    page->Show();
    EXPECT_EQ(page->Left(), 120);
    EXPECT_EQ(page->Top(), 90);
    EXPECT_EQ(page->shown, QStringList{"120,90"});
    delete page;
}

} // namespace

#include "PropStorageInheritedFormTest.moc"
