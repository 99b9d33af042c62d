#include "screens/deleteitems/ItemReferenceProbe.h"

#include "platform/erp/Organizations.h"

namespace qz {

std::vector<ProbeTable> PlanProbeTables(
    const DeleteApplication& /*rules*/, const std::string& /*icVersion*/,
    const std::vector<platform::erp::ActiveApplication>& /*applications*/) {
    return {};
}

ItemReferenceProbe::ItemReferenceProbe(DBLink& link, std::vector<ProbeTable> tables)
    : link_(link), tables_(std::move(tables)), refused_(tables_.size(), false) {}

ProbeResult ItemReferenceProbe::Probe(const ProbeItem& /*item*/, const ProbeHooks& /*hooks*/) {
    return {};
}

std::vector<ProbeResult> ItemReferenceProbe::ProbeBatch(const std::vector<ProbeItem>& items,
                                                        const ProbeHooks& /*hooks*/) {
    return std::vector<ProbeResult>(items.size());
}

std::vector<ProbeTable> ItemReferenceProbe::TakeNewRefusals() { return {}; }

std::string ItemReferenceProbe::QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace qz
