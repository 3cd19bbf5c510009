/*
 * Holds one editable name per colour entry in a fixed 44-slot array, whose index is the entry
 * number shared with the table in ColorNames.cpp and with the combo's item objects. Each published
 * property reads one slot directly and writes it through SetNames, so form loading, Assign and
 * direct calls all meet the same range check and the same change test. OnChange is the only link
 * outward: the colour combo sets it to rebuild its list with the new names. The MOX_DEFAULT values
 * match the table's names, so an untouched entry is not written out.
 */
#pragma once
// TmoxColorNames: the 44 names a colour combo shows for its entries (the 16 standard colours, the
// 25 system colours, "None", "Custom..." and "Default"), published one by one so that a form or a
// translation can change them; a name is stored only when it differs from its default.
#include <array>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

// A persistent object owned by one combo, which publishes it as ColorNames and copies into it
// through Assign instead of replacing it.
class TmoxColorNames : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Black READ Black WRITE SetBlack)
    Q_PROPERTY(QString Maroon READ Maroon WRITE SetMaroon)
    Q_PROPERTY(QString Green READ Green WRITE SetGreen)
    Q_PROPERTY(QString Olive READ Olive WRITE SetOlive)
    Q_PROPERTY(QString Navy READ Navy WRITE SetNavy)
    Q_PROPERTY(QString Purple READ Purple WRITE SetPurple)
    Q_PROPERTY(QString Teal READ Teal WRITE SetTeal)
    Q_PROPERTY(QString Gray READ Gray WRITE SetGray)
    Q_PROPERTY(QString Silver READ Silver WRITE SetSilver)
    Q_PROPERTY(QString Red READ Red WRITE SetRed)
    Q_PROPERTY(QString Lime READ Lime WRITE SetLime)
    Q_PROPERTY(QString Yellow READ Yellow WRITE SetYellow)
    Q_PROPERTY(QString Blue READ Blue WRITE SetBlue)
    Q_PROPERTY(QString Fuchsia READ Fuchsia WRITE SetFuchsia)
    Q_PROPERTY(QString Aqua READ Aqua WRITE SetAqua)
    Q_PROPERTY(QString White READ White WRITE SetWhite)
    Q_PROPERTY(QString ScrollBar READ ScrollBar WRITE SetScrollBar)
    Q_PROPERTY(QString Background READ Background WRITE SetBackground)
    Q_PROPERTY(QString ActiveCaption READ ActiveCaption WRITE SetActiveCaption)
    Q_PROPERTY(QString InactiveCaption READ InactiveCaption WRITE SetInactiveCaption)
    Q_PROPERTY(QString Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(QString Window READ Window WRITE SetWindow)
    Q_PROPERTY(QString WindowFrame READ WindowFrame WRITE SetWindowFrame)
    Q_PROPERTY(QString MenuText READ MenuText WRITE SetMenuText)
    Q_PROPERTY(QString WindowText READ WindowText WRITE SetWindowText)
    Q_PROPERTY(QString CaptionText READ CaptionText WRITE SetCaptionText)
    Q_PROPERTY(QString ActiveBorder READ ActiveBorder WRITE SetActiveBorder)
    Q_PROPERTY(QString InactiveBorder READ InactiveBorder WRITE SetInactiveBorder)
    Q_PROPERTY(QString AppWorkSpace READ AppWorkSpace WRITE SetAppWorkSpace)
    Q_PROPERTY(QString Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(QString HighlightText READ HighlightText WRITE SetHighlightText)
    Q_PROPERTY(QString BtnFace READ BtnFace WRITE SetBtnFace)
    Q_PROPERTY(QString BtnShadow READ BtnShadow WRITE SetBtnShadow)
    Q_PROPERTY(QString GrayText READ GrayText WRITE SetGrayText)
    Q_PROPERTY(QString BtnText READ BtnText WRITE SetBtnText)
    Q_PROPERTY(QString InactiveCaptionText READ InactiveCaptionText WRITE SetInactiveCaptionText)
    Q_PROPERTY(QString BtnHighlight READ BtnHighlight WRITE SetBtnHighlight)
    Q_PROPERTY(QString DkShadow3D READ DkShadow3D WRITE SetDkShadow3D)
    Q_PROPERTY(QString Light3D READ Light3D WRITE SetLight3D)
    Q_PROPERTY(QString InfoText READ InfoText WRITE SetInfoText)
    Q_PROPERTY(QString InfoBk READ InfoBk WRITE SetInfoBk)
    Q_PROPERTY(QString None READ None WRITE SetNone)
    Q_PROPERTY(QString Custom READ Custom WRITE SetCustom)
    Q_PROPERTY(QString Default READ Default WRITE SetDefault)
    MOX_DEFAULT(Black, "Black")
    MOX_DEFAULT(Maroon, "Maroon")
    MOX_DEFAULT(Green, "Green")
    MOX_DEFAULT(Olive, "Olive")
    MOX_DEFAULT(Navy, "Navy")
    MOX_DEFAULT(Purple, "Purple")
    MOX_DEFAULT(Teal, "Teal")
    MOX_DEFAULT(Gray, "Gray")
    MOX_DEFAULT(Silver, "Silver")
    MOX_DEFAULT(Red, "Red")
    MOX_DEFAULT(Lime, "Lime")
    MOX_DEFAULT(Yellow, "Yellow")
    MOX_DEFAULT(Blue, "Blue")
    MOX_DEFAULT(Fuchsia, "Fuchsia")
    MOX_DEFAULT(Aqua, "Aqua")
    MOX_DEFAULT(White, "White")
    MOX_DEFAULT(ScrollBar, "ScrollBar")
    MOX_DEFAULT(Background, "Background")
    MOX_DEFAULT(ActiveCaption, "ActiveCaption")
    MOX_DEFAULT(InactiveCaption, "InactiveCaption")
    MOX_DEFAULT(Menu, "Menu")
    MOX_DEFAULT(Window, "Window")
    MOX_DEFAULT(WindowFrame, "WindowFrame")
    MOX_DEFAULT(MenuText, "MenuText")
    MOX_DEFAULT(WindowText, "WindowText")
    MOX_DEFAULT(CaptionText, "CaptionText")
    MOX_DEFAULT(ActiveBorder, "ActiveBorder")
    MOX_DEFAULT(InactiveBorder, "InactiveBorder")
    MOX_DEFAULT(AppWorkSpace, "AppWorkSpace")
    MOX_DEFAULT(Highlight, "Highlight")
    MOX_DEFAULT(HighlightText, "HighlightText")
    MOX_DEFAULT(BtnFace, "BtnFace")
    MOX_DEFAULT(BtnShadow, "BtnShadow")
    MOX_DEFAULT(GrayText, "GrayText")
    MOX_DEFAULT(BtnText, "BtnText")
    MOX_DEFAULT(InactiveCaptionText, "InactiveCaptionText")
    MOX_DEFAULT(BtnHighlight, "BtnHighlight")
    MOX_DEFAULT(DkShadow3D, "3DDkShadow")
    MOX_DEFAULT(Light3D, "3DLight")
    MOX_DEFAULT(InfoText, "InfoText")
    MOX_DEFAULT(InfoBk, "InfoBk")
    MOX_DEFAULT(None, "None")
    MOX_DEFAULT(Custom, "Custom...")
    MOX_DEFAULT(Default, "Default")
public:
    // This also sizes names_ and the table. Entries 0–15 are the standard colours, 16–40 are the
    // system colours, and the last three are special entries.
    static constexpr int Count = 44;
    // This is the last entry with a colour of its own, and EntryColor's range ends here.
    static constexpr int NoneEntry = 41;
    // The combo lists this entry last and colours it with its CustomColor.
    static constexpr int CustomEntry = 42;
    // The combo lists this entry first, when cloDefault is set, and colours it with its
    // DefaultColor.
    static constexpr int DefaultEntry = 43;

    // Every slot starts as DefaultName of its index, so a new instance matches all the published
    // defaults.
    TmoxColorNames();

    // The name of entry Index (0 to 43); a bad index raises EListError.
    String Names(int Index) const;
    // Changes one name and raises OnChange when it differs.
    void SetNames(int Index, const String& Value);
    // The name an entry has when it was not changed: its colour's identifier without "cl".
    static String DefaultName(int Index);
    // The colour of entries 0 to 41 (the standard and system colours and clNone); 42 and 43 belong to
    // the combo (CustomColor, DefaultColor): clNone for them and for a bad index.
    static TColor EntryColor(int Index);

    // From another TmoxColorNames: all 44 names, then OnChange once.
    void Assign(TPersistent* Source) override;

    // Holds a single handler, called by Change with this object as sender. The combo sets it in
    // its constructor and clears it in its destructor.
    TNotifyEvent OnChange;

    // The getters read the array directly because each fixed index equals its entry number. The
    // setters go through SetNames for the change test and OnChange.
    String Black() const { return names_[0]; }
    void SetBlack(const String& Value) { SetNames(0, Value); }
    String Maroon() const { return names_[1]; }
    void SetMaroon(const String& Value) { SetNames(1, Value); }
    String Green() const { return names_[2]; }
    void SetGreen(const String& Value) { SetNames(2, Value); }
    String Olive() const { return names_[3]; }
    void SetOlive(const String& Value) { SetNames(3, Value); }
    String Navy() const { return names_[4]; }
    void SetNavy(const String& Value) { SetNames(4, Value); }
    String Purple() const { return names_[5]; }
    void SetPurple(const String& Value) { SetNames(5, Value); }
    String Teal() const { return names_[6]; }
    void SetTeal(const String& Value) { SetNames(6, Value); }
    String Gray() const { return names_[7]; }
    void SetGray(const String& Value) { SetNames(7, Value); }
    String Silver() const { return names_[8]; }
    void SetSilver(const String& Value) { SetNames(8, Value); }
    String Red() const { return names_[9]; }
    void SetRed(const String& Value) { SetNames(9, Value); }
    String Lime() const { return names_[10]; }
    void SetLime(const String& Value) { SetNames(10, Value); }
    String Yellow() const { return names_[11]; }
    void SetYellow(const String& Value) { SetNames(11, Value); }
    String Blue() const { return names_[12]; }
    void SetBlue(const String& Value) { SetNames(12, Value); }
    String Fuchsia() const { return names_[13]; }
    void SetFuchsia(const String& Value) { SetNames(13, Value); }
    String Aqua() const { return names_[14]; }
    void SetAqua(const String& Value) { SetNames(14, Value); }
    // White is entry 15, the last standard colour.
    String White() const { return names_[15]; }
    void SetWhite(const String& Value) { SetNames(15, Value); }
    // ScrollBar is entry 16, the first system colour, where the combo's system range begins.
    String ScrollBar() const { return names_[16]; }
    void SetScrollBar(const String& Value) { SetNames(16, Value); }
    String Background() const { return names_[17]; }
    void SetBackground(const String& Value) { SetNames(17, Value); }
    String ActiveCaption() const { return names_[18]; }
    void SetActiveCaption(const String& Value) { SetNames(18, Value); }
    String InactiveCaption() const { return names_[19]; }
    void SetInactiveCaption(const String& Value) { SetNames(19, Value); }
    String Menu() const { return names_[20]; }
    void SetMenu(const String& Value) { SetNames(20, Value); }
    String Window() const { return names_[21]; }
    void SetWindow(const String& Value) { SetNames(21, Value); }
    String WindowFrame() const { return names_[22]; }
    void SetWindowFrame(const String& Value) { SetNames(22, Value); }
    String MenuText() const { return names_[23]; }
    void SetMenuText(const String& Value) { SetNames(23, Value); }
    String WindowText() const { return names_[24]; }
    void SetWindowText(const String& Value) { SetNames(24, Value); }
    String CaptionText() const { return names_[25]; }
    void SetCaptionText(const String& Value) { SetNames(25, Value); }
    String ActiveBorder() const { return names_[26]; }
    void SetActiveBorder(const String& Value) { SetNames(26, Value); }
    String InactiveBorder() const { return names_[27]; }
    void SetInactiveBorder(const String& Value) { SetNames(27, Value); }
    String AppWorkSpace() const { return names_[28]; }
    void SetAppWorkSpace(const String& Value) { SetNames(28, Value); }
    String Highlight() const { return names_[29]; }
    void SetHighlight(const String& Value) { SetNames(29, Value); }
    String HighlightText() const { return names_[30]; }
    void SetHighlightText(const String& Value) { SetNames(30, Value); }
    String BtnFace() const { return names_[31]; }
    void SetBtnFace(const String& Value) { SetNames(31, Value); }
    String BtnShadow() const { return names_[32]; }
    void SetBtnShadow(const String& Value) { SetNames(32, Value); }
    String GrayText() const { return names_[33]; }
    void SetGrayText(const String& Value) { SetNames(33, Value); }
    String BtnText() const { return names_[34]; }
    void SetBtnText(const String& Value) { SetNames(34, Value); }
    String InactiveCaptionText() const { return names_[35]; }
    void SetInactiveCaptionText(const String& Value) { SetNames(35, Value); }
    String BtnHighlight() const { return names_[36]; }
    void SetBtnHighlight(const String& Value) { SetNames(36, Value); }
    // A property name cannot start with a digit, so it differs from its default "3DDkShadow". The
    // table and DefaultName keep the digit form, and that form is what the combo shows.
    String DkShadow3D() const { return names_[37]; }
    void SetDkShadow3D(const String& Value) { SetNames(37, Value); }
    String Light3D() const { return names_[38]; }
    void SetLight3D(const String& Value) { SetNames(38, Value); }
    String InfoText() const { return names_[39]; }
    void SetInfoText(const String& Value) { SetNames(39, Value); }
    // InfoBk is entry 40, the last system colour the combo lists.
    String InfoBk() const { return names_[40]; }
    void SetInfoBk(const String& Value) { SetNames(40, Value); }
    // Entry 41 has clNone as its colour, and the combo never adds it to its list.
    String None() const { return names_[41]; }
    void SetNone(const String& Value) { SetNames(41, Value); }
    // Entry 42 is always the combo's last item when listed, and choosing it opens the colour
    // dialog on close-up.
    String Custom() const { return names_[42]; }
    void SetCustom(const String& Value) { SetNames(42, Value); }
    // Entry 43 is the combo's first item when listed, and its colour follows DefaultColor.
    String Default() const { return names_[43]; }
    void SetDefault(const String& Value) { SetNames(43, Value); }

protected:
    // Virtual so a subclass can react to a change. This base version only forwards to OnChange.
    virtual void Change();

private:
    // Fixed at 44 slots, so the setters' range check is the only guard an index needs. Assign
    // copies the whole array at once.
    std::array<String, Count> names_;
};
