#pragma once

#include <memory>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/ui/Form.h"

namespace platform::erp {
class FreeField;
}
namespace platform::store {
class CompanyDatabase;
}
namespace platform::ui {
class AccpacFieldEditControl;
class CommandButton;
class Label;
class TextBox;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class StringResource;

// The batch-information dialog of Process: the batch and entry descriptions and the entry
// date, which must fall in a fiscal period of the company. OK hides it with Cancelled false;
// Cancel or the close box with Cancelled true. Modal.
class frmCreateBatch : public platform::ui::Form {
  public:
    frmCreateBatch();
    ~frmCreateBatch() override;

    // Keeps the connection and lays the form out from its screen module.
    void SetconAccpac(AccpacConnection* connection);
    // The company whose fiscal calendar the entry date must fall in.
    void SetCompany(platform::store::CompanyDatabase* company) { company_ = company; }
    bool Cancelled() const { return cancelled_; }
    const std::string& BatchDescription() const { return batchDescription_; }
    const std::string& EntryDescription() const { return entryDescription_; }
    platform::Date EntryDate() const { return entryDate_; }
    // False, with the reason queued on the session, for an empty date or one outside the
    // company's fiscal calendar.
    bool ValidateEntryDate(const platform::Variant& value);

    platform::ui::Label& lblBatchDesc;
    platform::ui::TextBox& txtBatchDesc;
    platform::ui::Label& lblEntryDesc;
    platform::ui::TextBox& txtEntryDesc;
    platform::ui::AccpacFieldEditControl& afecEntryDate;
    platform::ui::CommandButton& cmdOK;
    platform::ui::CommandButton& cmdCancel;

  private:
    void Form_Activate();
    void cmdOK_Click();
    void Close(bool cancelled);
    std::string Text(const std::shared_ptr<StringResource>& resource, long number) const;

    AccpacConnection* connection_ = nullptr;
    platform::store::CompanyDatabase* company_ = nullptr;
    std::shared_ptr<platform::erp::FreeField> dateField_;
    bool activated_ = false;
    bool cancelled_ = true;
    std::string batchDescription_;
    std::string entryDescription_;
    platform::Date entryDate_ = platform::kBlankDate;
};

}  // namespace qz
