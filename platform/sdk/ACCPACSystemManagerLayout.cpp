// The layout and font resources of ACCPACSystemManager.
#include <map>

#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/LayoutResource.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/TextValue.h"

namespace platform::sdk {

namespace {

// Keeps a missing resource (nullopt) apart from one that exists but decodes to no lines.
std::optional<std::vector<std::string>> ReadLines(const erp::ResourceModule& module, int number) {
    const auto data = module.RawData(layout::kRawDataKind, number);
    if (!data) return std::nullopt;
    return layout::DecodeLines(*data);
}

// Does not catch anything itself; ApplyLayoutPositions runs it inside GuardedStep so that one bad
// line does not stop the rest.
void ApplyPosition(const layout::PositionEntry& entry, ui::Container& container) {
    container.Get(entry.control, entry.index).SetProperty(entry.property, entry.value);
}

}  // namespace

// The index resource is read again on each call. A missing index gives nullopt, just like a
// resource that cannot name a size.
std::optional<int> ACCPACSystemManager::FindLayoutResourceIDs(const erp::ResourceModule& ui,
                                                              const std::string& className) {
    const auto lines = ReadLines(ui, layout::kIndexResource);
    if (!lines) return std::nullopt;
    return layout::FindSizeResource(*lines, className);
}

// Both minimums are in and out values: whatever the resource does not replace keeps the caller's
// number. With a minimum height of 3000, a ScaleHeight of 4500 is stored and reported as a change,
// while 0 or 3000 does nothing.
bool ACCPACSystemManager::ReadLayoutSize(const erp::ResourceModule& ui, int sizeResource,
                                         double& minimumWidth, double& minimumHeight) {
    const auto lines = ReadLines(ui, sizeResource);
    if (!lines) return false;
    bool changed = false;
    for (const auto& entry : layout::ParseSizes(*lines, sizeResource).entries) {
        double value = 0;
        // A value that is not a number skips its line only; the remaining lines still count.
        if (!GuardedStep("ReadLayoutSize",
                         [&] { value = ui::ParseNumber(entry.value, entry.name); }))
            continue;
        // Names other than these two give a null target and are passed over.
        double* target = ui::EqualsNoCase(entry.name, "ScaleHeight")  ? &minimumHeight
                         : ui::EqualsNoCase(entry.name, "ScaleWidth") ? &minimumWidth
                                                                      : nullptr;
        if (target != nullptr && value > 0 && value != *target) {
            *target = value;
            changed = true;
        }
    }
    return changed;
}

LayoutReport ACCPACSystemManager::ApplyLayoutPositions(const erp::ResourceModule& ui,
                                                       int positionsResource,
                                                       ui::Container& container) {
    LayoutReport report;
    const auto lines = ReadLines(ui, positionsResource);
    // Leaves found false, which tells a missing resource from one that had no line to apply.
    if (!lines) return report;
    report.found = true;
    // The shown tabs must be noted before any position is applied, because those property settings
    // may switch tabs.
    std::map<ui::TabbedContainer*, int> tabs;
    for (ui::Control* control : container.Controls()) {
        if (auto* tabbed = dynamic_cast<ui::TabbedContainer*>(control))
            tabs[tabbed] = tabbed->Tab();
    }
    auto parsed = layout::ParsePositions(*lines, positionsResource);
    // Only the problems are moved out; parsed.entries is still needed below. Lines the parser
    // rejected thus stand in the report before those that fail while being applied.
    report.problems = std::move(parsed.problems);
    for (const auto& entry : parsed.entries) {
        // Fresh for each entry, so a description cannot carry over from an earlier line.
        PlatformError failure;
        if (GuardedStep(
                "ApplyLayoutPositions", [&] { ApplyPosition(entry, container); }, &failure)) {
            ++report.applied;
        } else {
            report.problems.push_back("layout resource " + std::to_string(positionsResource) +
                                      ", line " + std::to_string(entry.line) + ": " +
                                      failure.Description());
        }
    }
    // Runs after the last position so that nothing switches the tabs again. Each one is guarded
    // separately, and a tab that cannot be restored neither stops the others nor enters the
    // report.
    for (auto& [tabbed, tab] : tabs)
        GuardedStep("ApplyLayoutPositions", [&] { tabbed->SetTab(tab); });
    return report;
}

bool ACCPACSystemManager::ApplyTemplateFont(const erp::ResourceModule* templateTexts,
                                            ui::Container& object, bool propagate) {
    if (templateTexts == nullptr) return false;
    const auto lines = ReadLines(*templateTexts, layout::kTemplateFontResource);
    if (!lines) return false;
    // This is the object's own font, not a copy, so the settings below act on the object directly.
    const auto& font = object.GetFont();
    for (const auto& entry :
         layout::ParseFontLines(*lines, layout::kTemplateFontResource).entries) {
        // The result is ignored: a property that fails is skipped, and the method still returns
        // true because the resource was there.
        GuardedStep("ApplyTemplateFont", [&] { font->SetProperty(entry.name, entry.value); });
    }
    if (propagate) {
        for (ui::Control* control : object.Controls()) {
            // Children share the one font object, so a later change to it reaches them too.
            // Controls that take no font are left alone.
            if (control->TakesFont()) control->SetFont(font);
        }
    }
    return true;
}

}  // namespace platform::sdk
