#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::store::View;

namespace {

// The data sources that only read and may use the read-only company link.
const char* const kReadingSources[] = {"adsICITEMro", "adsICITEMOro", "adsICITMVro", "adsICUNITro"};

// A composition of a document view set: the value the view is given first (its place in the
// set: 0 a header, 1 a detail of the header, 2 a detail of a detail) and the partners it is
// composed with, in order ("" is an empty place).
struct Composition {
    const char* source;
    int level;
    std::vector<std::string> partners;
};

const Composition kCompositions[] = {
    {"adsPORQNH", 0, {"adsPORQNC", "adsPORQNL", "adsPORQNG", "adsPORQNHO", "adsPORQNLV"}},
    {"adsPORQNL", 1, {"adsPORQNH", "adsPORQNC", "adsPORQNG", "adsPORQNLO", "adsPORQNLV"}},
    {"adsPORQNLV", 2, {"adsPORQNH", "adsPORQNG", "adsPORQNL"}},
    {"adsPORQNC", 1, {"adsPORQNH", "adsPORQNL"}},
    {"adsPORQNG", 0, {"adsPORQNH", "adsPORQNC", "adsPORQNL", "adsPORQNLV"}},
    {"adsPORQNHO", 1, {"adsPORQNH"}},
    {"adsPORQNLO", 2, {"adsPORQNL"}},
    {"adsPOPORH", 0, {"adsPOPORC", "adsPOPORL", "adsPOPORR", "adsPOPORG", "adsPOPORHO"}},
    {"adsPOPORL", 1, {"adsPOPORH", "adsPOPORC", "adsPOPORG", "", "", "adsPOPORLO"}},
    {"adsPOPORC", 1, {"adsPOPORH", "adsPOPORL"}},
    {"adsPOPORR", 1, {"adsPOPORH", "adsPOPORG"}},
    {"adsPOPORG", 0, {"adsPOPORH", "adsPOPORC", "adsPOPORL", "adsPOPORR"}},
    {"adsPOPORHO", 1, {"adsPOPORH"}},
    {"adsPOPORLO", 2, {"adsPOPORL"}},
};

bool IsReadingSource(const std::string& name) {
    for (const char* reading : kReadingSources)
        if (name == reading) return true;
    return false;
}

}  // namespace

void StockReorderScreen::BindSources() {
    excelAvailable_ = ExcelAvailable();
    BindDataSource(*Source("adsCSOPTFD"), false);
    BindItemSources();
    for (ui::AccpacDataSource* source : Sources()) {
        if (source->Name() == "adsCSOPTFD" || IsReadingSource(source->Name())) continue;
        BindDataSource(*source, false);
    }
}

void StockReorderScreen::OpenScreenViews() {
    ComposeWithChildren();
    ComposeDocumentSets();
    const ui::ViewOpener readOnly = Connection().CompanyDBLinkRO()->ViewOpener();
    itemView_ = readOnly("IC0310");
    itemLocationView_ = readOnly("IC0290");
}

void StockReorderScreen::BindItemSources() {
    const bool readOnly = ScreenRequests::ReadOnlyLinkIsType2(*this);
    for (const char* name : kReadingSources) BindDataSource(*Source(name), readOnly);
    auto link = readOnly ? Connection().CompanyDBLinkRO() : Connection().CompanyDBLinkRW();
    itemVendorView_ = link->ViewOpener()("IC0340");
}

// A parent data source is composed with the children that name it, and each child with it.
void StockReorderScreen::ComposeWithChildren() {
    for (ui::AccpacDataSource* parent : Sources()) {
        std::vector<View*> children;
        for (ui::AccpacDataSource* child : Sources()) {
            if (child->ParentDataSource() != parent) continue;
            children.push_back(&child->View());
            child->Compose({&parent->View()});
        }
        if (!children.empty()) parent->Compose(children);
    }
}

// The views' own compose operation takes the partners; the stand-in's views need no setting
// for their place in the set, so the level stays in the table.
void StockReorderScreen::ComposeDocumentSets() {
    for (const Composition& composition : kCompositions) {
        std::vector<View*> partners;
        for (const std::string& name : composition.partners)
            partners.push_back(name.empty() ? nullptr : &Source(name)->View());
        Source(composition.source)->Compose(partners);
    }
}

bool StockReorderScreen::CanOpen() {
    auto link = Connection().CompanyDBLinkRW();
    if (link->Platform() == nullptr ||
        !Globals::IsAppActive(*link->Platform(), "PO", std::string("56A"))) {
        PutErrorAndShow(App(26136));
        return false;
    }
    if (!Globals::CanChangeView(*Source("adsPORQNL")) ||
        !Globals::CanChangeView(*Source("adsPOPORH"))) {
        PutErrorAndShow(App(26172));
        return false;
    }
    return true;
}

void StockReorderScreen::PrepareOpening() { HideUnusedMenus(); }

// The screen prints nothing and writes no run log.
void StockReorderScreen::HideUnusedMenus() {
    for (const std::string prefix : {"mnuFile_", "popmnuFile_"}) {
        for (const char* entry : {"PrintSetup", "s1", "LogFiles"})
            SetVisibleFlag(prefix + entry, false);
    }
}

void StockReorderScreen::CloseScreenViews() {
    platform::GuardedStep(Constants().className, [&] { itemView_.reset(); });
    platform::GuardedStep(Constants().className, [&] { itemVendorView_.reset(); });
    platform::GuardedStep(Constants().className, [&] { itemLocationView_.reset(); });
    icVersion62A_.reset();
    allLocations_.reset();
}

}  // namespace qz
