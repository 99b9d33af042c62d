#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qz {

class AccpacConnection;
class StringResource;

// Checks the approver named for a shipping run before it starts: with the company's security
// switched on, user id and password must be valid and the user must be ADMIN or hold OECREDIT
// at the active Order Entry version. Shows its own messages; keeps the security switch once
// read. The connection must outlive it.
class ApproverValidation {
  public:
    // The first column of the first row of a query with its "?" bound to the values in order;
    // none when it fails or finds nothing.
    using FirstValueQuery = std::function<std::optional<std::string>(
        const std::string& sql, const std::vector<std::string>& values)>;
    struct Setup {
        AccpacConnection& connection;
        // The screen's application texts.
        std::shared_ptr<StringResource> texts;
        // Names the failures' source.
        std::string source;
        FirstValueQuery firstValue;
    };

    explicit ApproverValidation(Setup setup);

    // Company security switched on; a switch that cannot be read counts as on and is asked
    // again next time.
    bool IsSecurityEnabled();
    // The password as the views take it: as typed, or upper-cased on older platforms.
    std::string ApproverPassword(const std::string& typed) const;
    // True when the run may go on; shows its own message when not.
    bool ValidateApproval(const std::string& approver, const std::string& typedPassword);
    // ADMIN or a holder of OECREDIT; shows a message when not.
    bool HasCreditApprovalRight(const std::string& approver);

  private:
    std::string Text(long number) const;
    // The version of the active Order Entry application; empty when none is found.
    std::string OrderEntryVersion();

    Setup setup_;
    std::optional<bool> securityEnabled_;
};

}  // namespace qz
