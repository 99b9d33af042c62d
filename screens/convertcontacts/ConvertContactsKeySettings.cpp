/*
 * Moves the key settings between the screen's controls and a ContactKeySettings value.
 * PrepareKeyControls binds the fields and fills the lists, after which KeySettings reads the
 * controls and ShowKeySettings writes them; loading, saving, logging, the total and the check all
 * go through these two. List positions are cast straight to KeySource and KeyFiller, so the
 * entries must stay in the order of those enums. The click handlers keep visibility, proposed
 * lengths and the total in step with the choices.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FreeFieldBinding.h"
#include "screens/convertcontacts/ContactKeyCheck.h"
#include "screens/convertcontacts/ConvertContactsScreen.h"
#include "screens/convertcontacts/KeySettingsStore.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSegments = ContactKeySettings::kSegments;
// Field numbers for ByNumber. The key number is used on the CRM view as well as on both contact
// views; the name numbers are used on the contact views only.
constexpr int kKeyField = 1;
constexpr int kLastNameField = 2;
constexpr int kFirstNameField = 3;

// Gives the form used for the keys of control arrays: "afecLength" and 2 become "afecLength(2)".
std::string Element(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

// The field is shared because both the screen and the control's binding hold on to it.
std::shared_ptr<platform::erp::FreeField> NewField(platform::store::FieldType type,
                                                   const std::string& name) {
    auto field = std::make_shared<platform::erp::FreeField>();
    field->Create(type, 0);
    field->SetName(name);
    return field;
}

void Bind(ui::AccpacFieldEditControl& control,
          const std::shared_ptr<platform::erp::FreeField>& field) {
    control.SetField(std::make_shared<ui::FreeFieldBinding>(field));
}

// A missing list reads as -1. Code that casts a position to an enum must test for a negative value
// first, as KeySettings does.
int Position(const ui::ComboBox* list) { return list == nullptr ? -1 : list->ListIndex(); }

}  // namespace

// Without the CRM view the size is 0, and then no total length can pass the check in segmented
// mode.
std::int32_t ConvertContactsScreen::ContactKeySize() const {
    platform::store::View* crm = ViewOf("MT0100");
    return crm == nullptr ? 0 : crm->GetFields().ByNumber(kKeyField).Size();
}

std::string ConvertContactsScreen::ContactKeyDescription() const {
    platform::store::View* crm = ViewOf("MT0100");
    return crm == nullptr ? std::string() : crm->GetFields().ByNumber(kKeyField).Description();
}

// Sizes come from QZ0440 when it is open and from QZ0450 otherwise. With neither open there is
// nothing to refer to, so it throws; SourceSize tests for that case beforehand.
platform::store::View& ConvertContactsScreen::KeySourceView() const {
    platform::store::View* customers = ViewOf("QZ0440");
    platform::store::View* source = customers != nullptr ? customers : ViewOf("QZ0450");
    if (source == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                      "No contact view is open.");
    return *source;
}

int ConvertContactsScreen::SourceSize(KeySource source) const {
    // This test turns the missing views into a size of 0, where KeySourceView would throw.
    if (ViewOf("QZ0440") == nullptr && ViewOf("QZ0450") == nullptr) return 0;
    return KeySourceSize(KeySourceView(), source);
}

// Key fields can be described differently in the two views, so the entry names both: "Customer"
// and "Vendor" would give "Customer/Vendor". With one view open there is no slash.
std::string ConvertContactsScreen::KeyEntryText() const {
    std::string text;
    for (const char* view : {"QZ0440", "QZ0450"}) {
        platform::store::View* contacts = ViewOf(view);
        if (contacts == nullptr) continue;
        if (!text.empty()) text += "/";
        text += contacts->GetFields().ByNumber(kKeyField).Description();
    }
    return text;
}

// The preference is the reverse of KeySourceView: with both views open, the text comes from QZ0450
// and the sizes from QZ0440.
std::string ConvertContactsScreen::NameEntryText(int field) const {
    platform::store::View* vendors = ViewOf("QZ0450");
    platform::store::View* contacts = vendors != nullptr ? vendors : ViewOf("QZ0440");
    return contacts == nullptr ? std::string()
                               : contacts->GetFields().ByNumber(field).Description();
}

void ConvertContactsScreen::FillSourceList(int segment) {
    ui::ComboBox& list = *cboKey_[static_cast<size_t>(segment)];
    list.Clear();
    // The four entries follow KeySource: none, first name, last name, key. Position 2 is later
    // cast to LastName, so an entry moved here would silently change what is read.
    list.AddItem(App(20003));
    list.AddItem(NameEntryText(kFirstNameField));
    list.AddItem(NameEntryText(kLastNameField));
    list.AddItem(KeyEntryText());
    list.SetListIndex(static_cast<int>(KeySource::None));
}

// Must run after AddControls, as it uses the control pointers, and before settings are loaded, as
// the lists have no entries to select until then.
void ConvertContactsScreen::PrepareKeyControls() {
    const std::string description = ContactKeyDescription();
    SetCaption("frmContactKey",
               Globals::FormatStringEscaped(UI(1001), {description, ContactKeySize()}));
    SetCaption("lblSegments", Globals::FormatStringEscaped(UI(1007), {description}));
    totalField_ = NewField(platform::store::FieldType::Int16, "TOTAL");
    Bind(*afecCodeLength_, totalField_);
    // The total is computed by ShowTotal from the three lengths, so it is not open to typing.
    afecCodeLength_->SetReadOnly(true);
    for (int i = 0; i < kSegments; ++i) {
        lengthFields_[static_cast<size_t>(i)] =
            NewField(platform::store::FieldType::Int16, Element("LENGTH", i));
        Bind(*afecLength_[static_cast<size_t>(i)], lengthFields_[static_cast<size_t>(i)]);
    }
    fillerField_ = NewField(platform::store::FieldType::Text, "FILLER");
    // One character is enough, because FillerString uses only the first.
    fillerField_->SetSize(1);
    fillerField_->SetPresentation(platform::store::kPresentMask);
    fillerField_->SetMask("%-1C");
    Bind(*afecFiller_, fillerField_);
    for (int i = 0; i < kSegments; ++i) FillSourceList(i);
    cboSegments_->Clear();
    // Position 0 is single-value mode and position 1 segmented mode; Segmented and ShowKeySettings
    // depend on this order.
    cboSegments_->AddItem(UI(1005));
    cboSegments_->AddItem(UI(1006));
    cboSegments_->SetListIndex(0);
    cboFiller_->Clear();
    // The entries follow KeyFiller: none, spaces, character.
    for (long text : {20003L, 20007L, 20008L}) cboFiller_->AddItem(App(text));
    cboFiller_->SetListIndex(static_cast<int>(KeyFiller::None));
    SetCaption("lblTotal", Globals::FormatStringEscaped(UI(1004), {description}));
}

// Any position other than 0 counts as segmented, including the -1 of a missing list.
bool ConvertContactsScreen::Segmented() const { return Position(cboSegments_) != 0; }

// Takes a fresh copy of what the controls hold, without checking it. Lengths are read even in
// single-value mode and for segments without a source; SegmentLength leaves the latter out of the
// total.
ContactKeySettings ConvertContactsScreen::KeySettings() const {
    ContactKeySettings settings;
    settings.singleValue = !Segmented();
    for (int i = 0; i < kSegments; ++i) {
        const int position = Position(cboKey_[static_cast<size_t>(i)]);
        ContactKeySegment& segment = settings.segments.at(static_cast<size_t>(i));
        segment.source = position < 0 ? KeySource::None : static_cast<KeySource>(position);
        segment.length = afecLength_[static_cast<size_t>(i)]->Value().ToInt16();
    }
    const int filler = Position(cboFiller_);
    settings.filler = filler < 0 ? KeyFiller::None : static_cast<KeyFiller>(filler);
    settings.fillerCharacter = afecFiller_->Value().ToText();
    return settings;
}

void ConvertContactsScreen::ShowTotal() {
    afecCodeLength_->SetValue(platform::Variant(KeySettings().TotalLength()));
}

// A length is shown only in segmented mode and for a segment with a source, whose position is
// above 0. The total and the filler list depend on the mode alone, while the filler character also
// needs the matching filler entry.
void ConvertContactsScreen::cboSegments_Click() {
    const bool segmented = Segmented();
    for (int i = 0; i < kSegments; ++i) {
        const bool shown = segmented && Position(cboKey_[static_cast<size_t>(i)]) > 0;
        SetVisibleFlag(Element("lblLength", i), shown);
        SetVisibleFlag(Element("afecLength", i), shown);
    }
    for (const char* key : {"lblTotal", "afecCodeLength", "lblSegmentCodeFiller", "cboFiller"})
        SetVisibleFlag(key, segmented);
    SetVisibleFlag("afecFiller",
                   segmented && Position(cboFiller_) == static_cast<int>(KeyFiller::Character));
}

// Choosing a source proposes the full size of its field as the length, replacing what was there: a
// field of 30 characters gives 30, no source gives 0.
void ConvertContactsScreen::cboKey_Click(int segment) {
    const int position = Position(cboKey_[static_cast<size_t>(segment)]);
    const KeySource source = position < 0 ? KeySource::None : static_cast<KeySource>(position);
    ui::AccpacFieldEditControl& length = *afecLength_[static_cast<size_t>(segment)];
    const bool shown = source != KeySource::None && Segmented();
    length.SetValue(platform::Variant(static_cast<std::int16_t>(SourceSize(source))));
    if (source != KeySource::None) SetEnabledFlag(Element("afecLength", segment), true);
    SetVisibleFlag(Element("lblLength", segment), shown);
    SetVisibleFlag(Element("afecLength", segment), shown);
    // The total is read back from the controls, so it can only be refreshed once the new length is
    // in.
    ShowTotal();
}

void ConvertContactsScreen::cboFiller_Click() {
    SetVisibleFlag("afecFiller",
                   Segmented() && Position(cboFiller_) == static_cast<int>(KeyFiller::Character));
}

void ConvertContactsScreen::ShowKeySettings(const ContactKeySettings& settings) {
    for (int i = 0; i < kSegments; ++i) {
        const ContactKeySegment& segment = settings.segments.at(static_cast<size_t>(i));
        cboKey_[static_cast<size_t>(i)]->SetListIndex(static_cast<int>(segment.source));
        // The length goes in after the source. A run of cboKey_Click puts the source's full size
        // into the length, so in the other order it could overwrite the stored value.
        afecLength_[static_cast<size_t>(i)]->SetValue(platform::Variant(segment.length));
    }
    cboFiller_->SetListIndex(static_cast<int>(settings.filler));
    cboFiller_Click();
    afecFiller_->SetValue(platform::Variant(settings.fillerCharacter));
    ShowTotal();
    cboSegments_->SetListIndex(settings.singleValue ? 0 : 1);
    // Called last because visibility depends on the mode together with the sources and the filler
    // set above.
    cboSegments_Click();
}

void ConvertContactsScreen::LoadKeySettings() {
    // The qualifier is needed: inside the class the plain name means this method, which takes no
    // arguments. The two callbacks keep the store free of the screen, one reading a property and
    // the other giving the size of a source.
    ShowKeySettings(qz::LoadKeySettings(
        [this](const std::string& keyword) { return Connection().GetProperty(keyword, ""); },
        [this](KeySource source) { return SourceSize(source); }));
}

void ConvertContactsScreen::SaveKeySettings() {
    // Each setting becomes one property, written from the controls as they stand;
    // ValidateKeySegments is not run from here.
    for (const auto& [keyword, value] : qz::SaveKeySettings(KeySettings()))
        Connection().SetProperty(keyword, value);
}

// Writes a heading, the user and the key settings to the log. The captions are read from the
// controls, so the log uses the same words as the screen.
void ConvertContactsScreen::LogKeySettings(std::int16_t level) {
    std::string user;
    // The user stays empty when there is no session or platform object to ask.
    if (Connection().Session() && Connection().Session()->Platform())
        user = Connection().Session()->Platform()->UserID();
    for (const std::string& line :
         {Globals::FormatStringEscaped(App(26255), {UI(101)}), std::string(),
          Globals::FormatStringEscaped(App(26210), {user}), std::string()}) {
        // The elements of an initializer list are const, so LogAppend gets a copy that can be
        // modified.
        std::string text = line;
        LogAppend(level, text);
    }
    KeySettingsCaptions captions;
    captions.frameCaption = Surface().GetByKey("frmContactKey").Caption();
    captions.modeTexts = {cboSegments_->List(0), cboSegments_->List(1)};
    captions.segmentsCaption = Surface().GetByKey("lblSegments").Caption();
    // The first list can speak for all three, since FillSourceList gives them the same entries.
    for (int i = 0; i < 4; ++i)
        captions.sourceTexts.at(static_cast<size_t>(i)) = cboKey_[0]->List(i);
    captions.lengthCaption = Surface().GetByKey("lblLength(0)").Caption();
    captions.fillerCaption = Surface().GetByKey("lblSegmentCodeFiller").Caption();
    for (int i = 0; i < 3; ++i)
        captions.fillerTexts.at(static_cast<size_t>(i)) = cboFiller_->List(i);
    for (const auto& [offset, line] : KeySettingsLogLines(KeySettings(), captions)) {
        // Each line carries its own offset from the level passed in: level 1 with offset 2 is
        // logged at level 3.
        std::int16_t lineLevel = static_cast<std::int16_t>(level + offset);
        std::string text = line;
        LogAppend(lineLevel, text);
    }
}

// Collects texts and sizes from the screen, so that CheckContactKeySettings needs no controls or
// views. Only the first fault is shown, and the result is false until the settings have none.
bool ConvertContactsScreen::ValidateKeySegments() {
    ContactKeyCheckTexts texts;
    texts.keyDescription = ContactKeyDescription();
    texts.keySize = ContactKeySize();
    for (int i = 0; i < 4; ++i) texts.sourceTexts.at(static_cast<size_t>(i)) = cboKey_[0]->List(i);
    const ContactKeySettings settings = KeySettings();
    // Sizes are stored by segment and not by source: if segment 0 reads a last name of 30
    // characters, entry 0 is 30. They come from the same copy of the settings that is checked
    // below, so the two agree.
    for (int i = 0; i < kSegments; ++i)
        texts.sourceSizes.at(static_cast<size_t>(i)) =
            SourceSize(settings.segments.at(static_cast<size_t>(i)).source);
    texts.totalCaption = Surface().GetByKey("lblTotal").Caption();
    texts.fillerCaption = Surface().GetByKey("lblSegmentCodeFiller").Caption();
    texts.lengthOutOfRange = UI(1013);
    texts.sourceTwice = UI(1014);
    texts.noSource = UI(1015);
    texts.fillerMissing = App(26222);
    const std::string fault = CheckContactKeySettings(settings, texts);
    if (fault.empty()) return true;
    PutErrorAndShow(fault);
    return false;
}

}  // namespace qz
