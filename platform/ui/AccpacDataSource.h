#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/View.h"
#include "platform/ui/Control.h"
#include "platform/ui/ViewOpener.h"

namespace platform::ui {

// The platform's data source control: a view opened on a database link when it becomes
// Active. A data source may name a parent; activating the parent activates its children on
// the same link. Record operations need an active data source (else PlatformError 91) and
// fail as the view fails.
class AccpacDataSource : public Control {
  public:
    AccpacDataSource(std::string name, int index)
        : Control("AccpacDataSource", std::move(name), index) {}

    void SetDBLink(ViewOpener opener) { opener_ = std::move(opener); }
    bool HasDBLink() const { return static_cast<bool>(opener_); }
    bool Active() const { return view_ != nullptr; }
    // True opens the view (a link and a view id are needed) and activates the children;
    // False releases the view of this data source and of its children.
    void SetActive(bool active);

    const std::string& ViewID() const { return viewId_; }
    void SetViewID(const std::string& viewId) { viewId_ = viewId; }
    const std::string& ProgramName() const { return programName_; }
    void SetProgramName(const std::string& name) { programName_ = name; }
    // The view's description once active, else the one given.
    std::string Description() const;
    void SetDescription(const std::string& description) { description_ = description; }
    // The user's rights on the view as its link reported them (store::ViewRights flags); 0
    // while inactive. Nothing here sets them.
    long Security() const { return view_ ? view_->Rights() : 0; }
    AccpacDataSource* ParentDataSource() const { return parent_; }
    void SetParentDataSource(AccpacDataSource* parent);

    store::View& View() const;
    store::Fields& Fields() const { return View().GetFields(); }
    store::Field& Field(int index) const { return Fields()[index]; }
    store::Field& Field(const std::string& name) const { return Fields().ByName(name); }
    const std::vector<store::KeyDef>& Keys() const { return View().Def().keys; }
    int Order() const { return View().Order(); }
    void SetOrder(int order) { View().SetOrder(order); }

    // Reasons of a record change that the data source itself raises.
    static constexpr int kRecordCleared = 1;
    static constexpr int kRecordRead = 4;

    void RecordClear();
    void RecordGenerate(bool insert = false) { View().RecordGenerate(insert); }
    void Browse(const std::string& filter, bool ascending = true) {
        View().Browse(filter, ascending);
    }
    bool Fetch() { return View().Fetch(); }
    // Raises RecordChanged (kRecordRead) when a record was read.
    bool Read();
    // True while the data source holds a record it read.
    bool Exists() const { return exists_; }
    bool GoTop() { return View().GoTop(); }
    bool GoBottom() { return View().GoBottom(); }
    void Insert() { View().Insert(); }
    void Update() { View().Update(); }
    void Delete() { View().Delete(); }
    void Process() { View().Process(); }
    void Compose(const std::vector<store::View*>& views) { View().Compose(views); }

    // The record changed, with the reason's code.
    std::function<void(int reason)> OnRecordChanged;

    bool IsInvisibleKind() const override { return true; }
    bool TakesFont() const override { return false; }
    ui::Description Describe() const override;

  protected:
    void UserClick() override { Refuse("cannot be clicked"); }
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    std::vector<AccpacDataSource*> Children() const;

    ViewOpener opener_;
    std::unique_ptr<store::View> view_;
    std::string viewId_;
    std::string programName_;
    std::string description_;
    AccpacDataSource* parent_ = nullptr;
    bool exists_ = false;
};

}  // namespace platform::ui
