/*
 * Builds the test components declared in the header. A control gets a string list, a font and a
 * column collection that live as long as it does. The Tools page gets a form that owns every child
 * control, so destroying the form frees them all.
 */
#include "MultiLangFixture.h"

namespace mox::test {

LangControl::LangControl(TComponent* AOwner, const QString& name, const QString& caption)
    : TComponent(AOwner), caption_(caption), items_(std::make_unique<TStringList>()),
      font_(std::make_unique<LangFont>()),
      columns_(std::make_unique<TOwnedCollection>(this, TCollectionItemClass::Of<LangColumn>())) {
    // An empty name is left unset; the translator tests show that the walk skips such a component.
    if (!name.isEmpty()) SetName(name);
}

LangColumn* LangControl::AddColumn(const QString& caption) {
    // Add makes the item inside the owned collection; the cast holds because the collection was
    // made with the LangColumn item class.
    auto* column = static_cast<LangColumn*>(columns_->Add());
    column->SetCaption(caption);
    return column;
}

ToolsPage::ToolsPage() : form(std::make_unique<LangControl>(nullptr, "ToolsForm", "MOX Tools")) {
    fruitsLabel = new LangControl(form.get(), "FruitsLabel", "&Fruits");
    fruitList = new LangControl(form.get(), "FruitList");
    fruitList->Items()->AddStrings(QStringList{"Apple", "Strawberry", "Cherry"});
    messageBtn = new LangControl(form.get(), "MessageBtn", "Selected fruit");
    languageCombo = new LangControl(form.get(), "LanguageCombo");
    languageCombo->Items()->AddStrings(QStringList{"English", "Espanol", "Russian", "Deutsch"});
}

} // namespace mox::test
