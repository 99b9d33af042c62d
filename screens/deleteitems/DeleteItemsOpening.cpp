#include "frame/DBLink.h"
#include "frame/FormHelpers.h"
#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/OptionalFieldSources.h"
#include "range/views/IC.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "screens/deleteitems/RuleSchemaCheck.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsPaths.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kRulesFolder = "DeleteItemsXML";
constexpr const char* kRulesNotLoaded = "System Error. LoadApplicationsXML failed.";
// Screen texts of the rule check at opening.
constexpr long kRuleTableMissing = 1020;
constexpr long kRuleColumnMissing = 1021;
constexpr long kNoRules = 1025;

}  // namespace

void DeleteItemsScreen::BindSources() {
    LoadRules();
    OpenQueryLink();
    BindDataSource(*Source("adsCSOPTFD"), false);
    OptionalFieldSources::BindAndCompose(*this, RangeSource(), *Source("adsICITEMOro"));
    if (!Globals::CanChangeView(RangeSource())) ScreenRequests::FailWithLastMessage(*this);
    BindDataSource(*Source("adsICOFD"), false);
    itemSet_ = std::make_unique<ICInventoryItem>();
    itemSet_->OPEN_(Connection());
}

// A catalogue that did not load names the file that failed; the screen does not open.
void DeleteItemsScreen::LoadRules() {
    rules_ = std::make_unique<DeleteApplication>();
    rules_->LoadXML(GetRulesDirectory());
    if (rules_->dApplications()) return;
    if (!rules_->LoadFailure().empty()) Connection().PutError(rules_->LoadFailure());
    auto session = Connection().Session();
    if (!session || session->Errors().Count() == 0) Connection().PutError(kRulesNotLoaded);
    ScreenRequests::FailWithLastMessage(*this);
}

void DeleteItemsScreen::OpenQueryLink() {
    queryLink_ = std::make_unique<DBLink>();
    if (queryLink_->OPEN_(Connection())) return;
    Connection().ClearErrors();
    Connection().PutError(App(26021));
    ScreenRequests::FailWithLastMessage(*this);
}

// The installation's rules; a development build has no folder of its own for them.
std::string DeleteItemsScreen::GetRulesDirectory() {
    std::string folder;
    if (auto session = Connection().Session())
        folder = Connection().Paths().ApplicationPath(*session);
    return Globals::JoinPath(folder, kRulesFolder);
}

bool DeleteItemsScreen::CanOpen() {
    auto link = Connection().CompanyDBLinkRW();
    if (link->Platform() == nullptr ||
        !Globals::IsAppActive(*link->Platform(), "IC", std::string("56A"))) {
        PutErrorAndShow(App(26134));
        return false;
    }
    return true;
}

// An empty catalogue, and rules that name a table or column the company database does not
// have (by file and line), as the screen's own warnings; the statements the check ran and the
// database's answers to them are not shown.
void DeleteItemsScreen::ReportRuleProblems() {
    if (rules_->dApplications() && rules_->dApplications()->empty()) {
        Connection().PutWarning(Globals::FormatStringEscaped(UI(kNoRules), GetRulesDirectory()));
        Connection().ShowErrors();
        return;
    }
    const std::vector<ProbeTable> tables =
        PlanProbeTables(*rules_, IC::ActiveVersion(Connection()), ActiveApplications());
    const std::vector<RuleProblem> problems = CheckRulesWithoutTheirMessages(tables);
    for (const RuleProblem& problem : problems) {
        const std::string line = std::to_string(problem.line);
        Connection().PutWarning(problem.tableMissing
                                    ? Globals::FormatStringEscaped(
                                          UI(kRuleTableMissing), problem.file, line, problem.table)
                                    : Globals::FormatStringEscaped(UI(kRuleColumnMissing),
                                                                   problem.file, line,
                                                                   problem.table, problem.column));
    }
    if (!problems.empty()) Connection().ShowErrors();
}

// The rule check; the messages its refused statements queued leave the session again.
std::vector<RuleProblem> DeleteItemsScreen::CheckRulesWithoutTheirMessages(
    const std::vector<ProbeTable>& tables) {
    auto session = Connection().Session();
    const int queued = session ? session->Errors().Count() : 0;
    std::vector<RuleProblem> problems = CheckRulesAgainstSchema(*queryLink_, tables);
    if (session) session->Errors().DropFrom(queued);
    return problems;
}

std::vector<platform::erp::ActiveApplication> DeleteItemsScreen::ActiveApplications() {
    auto link = Connection().CompanyDBLinkRO();
    if (!link || link->Platform() == nullptr) return {};
    return link->Platform()->ActiveApplications();
}

void DeleteItemsScreen::CloseScreenViews() {
    platform::GuardedStep(Constants().className, [&] { itemSet_.reset(); });
    platform::GuardedStep(Constants().className, [&] { rules_.reset(); });
    platform::GuardedStep(Constants().className, [&] {
        probe_.reset();
        if (queryLink_) queryLink_->CLOSE_();
        queryLink_.reset();
    });
}

}  // namespace qz
