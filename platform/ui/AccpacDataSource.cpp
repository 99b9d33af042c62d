/*
 * Opens and releases one view through the link's opener, and carries that state down a tree of
 * data sources. A child knows its parent, not the reverse, so the children are looked up among the
 * owner container's controls when needed. Record operations pass through View(), which throws
 * while no view is open.
 */
#include "platform/ui/AccpacDataSource.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/Container.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void AccpacDataSource::SetActive(bool active) {
    if (active == Active()) return;
    if (!active) {
        // Children release their views before this one does, down to the lowest level.
        for (AccpacDataSource* child : Children()) child->SetActive(false);
        view_.reset();
        exists_ = false;
        Notify("Active");
        return;
    }
    if (!opener_)
        throw PlatformError(errors::kObjectMissing, Key(),
                            "The data source " + Key() + " has no database link.");
    if (viewId_.empty())
        throw PlatformError(errors::kInvalidCall, Key(),
                            "The data source " + Key() + " has no view id.");
    // The view is opened into a local first, so an opener that throws or gives null leaves this
    // data source inactive.
    auto view = opener_(viewId_);
    if (!view)
        throw PlatformError(errors::kObjectMissing, Key(),
                            "The view " + viewId_ + " did not open for " + Key() + ".");
    view_ = std::move(view);
    Notify("Active");
    for (AccpacDataSource* child : Children()) {
        // A child that already has a link keeps it; only one without takes this link.
        if (!child->HasDBLink()) child->SetDBLink(opener_);
        child->SetActive(true);
    }
}

std::string AccpacDataSource::Description() const {
    return view_ ? view_->Def().description : description_;
}

void AccpacDataSource::SetParentDataSource(AccpacDataSource* parent) {
    // Walks up from the new parent to keep the chain free of cycles, without which this loop and
    // the recursion in SetActive would not end. With B under A, giving A the parent B visits B,
    // then A, and throws. A null parent passes and detaches.
    for (const AccpacDataSource* p = parent; p != nullptr; p = p->parent_) {
        if (p == this)
            throw PlatformError(errors::kInvalidCall, Key(),
                                "The data source " + Key() + " cannot be its own parent.");
    }
    parent_ = parent;
}

store::View& AccpacDataSource::View() const {
    if (!view_)
        throw PlatformError(errors::kObjectMissing, Key(),
                            "The data source " + Key() + " is not active.");
    return *view_;
}

std::vector<AccpacDataSource*> AccpacDataSource::Children() const {
    std::vector<AccpacDataSource*> children;
    if (Owner() == nullptr) return children;
    for (Control* control : Owner()->Controls()) {
        auto* source = dynamic_cast<AccpacDataSource*>(control);
        if (source != nullptr && source->parent_ == this) children.push_back(source);
    }
    return children;
}

ui::Description AccpacDataSource::Describe() const {
    ui::Description d = Control::Describe();
    d.emplace_back("ViewID", viewId_);
    d.emplace_back("Active", BoolText(Active()));
    return d;
}

void AccpacDataSource::RecordClear() {
    View().RecordClear();
    exists_ = false;
    if (OnRecordChanged) OnRecordChanged(kRecordCleared);
}

bool AccpacDataSource::Read() {
    // The flag is set before the event is raised, so a handler that asks Exists() gets the new
    // answer.
    exists_ = View().Read();
    if (exists_ && OnRecordChanged) OnRecordChanged(kRecordRead);
    return exists_;
}

}  // namespace platform::ui
