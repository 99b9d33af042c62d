/*
 * Finds out which items are still held by tables of the company database. PlanProbeTables turns
 * the rules into an ordered list of table and column pairs, and the probe addresses each by its
 * index, which also selects its refused flag and cached statements. Single and batch calls share
 * one path that walks the items in slices and, within a slice, the tables. Answers go into one
 * result vector, and an item found in use drops out of later questions.
 */
#include "screens/deleteitems/ItemReferenceProbe.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_set>

#include "frame/DBLink.h"
#include "platform/base/Text.h"
#include "platform/erp/Organizations.h"

namespace qz {

namespace {

// Values are compared as the platform compares text literals: without trailing blanks.
std::string Value(const std::string& text) { return std::string(platform::TrimRight(text, " ")); }

// The values an item is looked for by: the stored form, and the formatted form when it differs
// (letters compared without regard to case, as the columns compare them).
std::vector<std::string> ItemValues(const ProbeItem& item) {
    // The stored form is kept even when blank, so an item has one or two values, never none.
    // Stored "A1100" with formatted "A1-100" gives two; with "a1100 " it gives one.
    std::vector<std::string> values{Value(item.item)};
    std::string formatted = Value(item.formatted);
    if (!formatted.empty() && !platform::EqualsNoCase(formatted, values.front())) {
        values.push_back(formatted);
    }
    return values;
}

// A value the table gave equals one of the item's, as the columns compare.
bool Holds(const std::vector<std::string>& found, const std::vector<std::string>& values) {
    for (const std::string& held : found) {
        // The asked values were trimmed by ItemValues, so only the table's side is trimmed here.
        const std::string_view value = platform::TrimRight(held, " ");
        for (const std::string& asked : values) {
            if (platform::EqualsNoCase(value, asked)) return true;
        }
    }
    return false;
}

std::string Placeholders(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += i == 0 ? "?" : ", ?";
    return list;
}

// Adds the version's rules; a table already asked for the same column (names compared without
// regard to case, as the database compares them) is asked once.
void AddTables(std::vector<ProbeTable>& plan, std::unordered_set<std::string>& planned,
               const DeleteApplication& rules, const std::string& applicationId,
               const std::string& version) {
    const DeleteRecordTables* tables = rules.CoveredTables(applicationId, version);
    if (tables == nullptr) return;
    for (const DeleteRecordTable& rule : *tables) {
        // The line break keeps the two names apart: without it "AB" with "C" and "A" with "BC"
        // would give the same key.
        const std::string key =
            platform::AsciiUpper(rule.sName) + '\n' + platform::AsciiUpper(rule.sField);
        // The plan keeps a pointer to the rule, so the rules must outlive it. On a duplicate the
        // first application planned stays the one named in results.
        if (planned.insert(key).second) plan.push_back({applicationId, version, &rule});
    }
}

}  // namespace

std::vector<ProbeTable> PlanProbeTables(
    const DeleteApplication& rules, const std::string& icVersion,
    const std::vector<platform::erp::ActiveApplication>& applications) {
    std::vector<ProbeTable> plan;
    std::unordered_set<std::string> planned;
    if (!icVersion.empty()) AddTables(plan, planned, rules, "IC", icVersion);
    for (const platform::erp::ActiveApplication& application : applications) {
        // Inventory Control is skipped here because only icVersion decides its tables; its entry
        // in the list adds none, even when icVersion is empty.
        if (!application.active ||
            !platform::EqualsNoCase(application.secondCode, application.code) ||
            platform::EqualsNoCase(application.code, "IC")) {
            continue;
        }
        AddTables(plan, planned, rules, application.code, application.version);
    }
    return plan;
}

// The flags and statements are sized from the member tables_, which is declared before them and so
// already filled. Results point into tables_, so they must not be used after the probe is gone.
ItemReferenceProbe::ItemReferenceProbe(DBLink& link, std::vector<ProbeTable> tables)
    : link_(link),
      tables_(std::move(tables)),
      refused_(tables_.size(), false),
      itemStatements_(tables_.size()) {}

ProbeResult ItemReferenceProbe::Probe(const ProbeItem& item, const ProbeHooks& hooks) {
    return ProbeItems(std::span(&item, 1), hooks).front();
}

std::vector<ProbeResult> ItemReferenceProbe::ProbeBatch(const std::vector<ProbeItem>& items,
                                                        const ProbeHooks& hooks) {
    return ProbeItems(items, hooks);
}

std::vector<ProbeResult> ItemReferenceProbe::ProbeItems(std::span<const ProbeItem> items,
                                                        const ProbeHooks& hooks) {
    // Each result starts as not referenced, which is what an item keeps when no table answers for
    // it, or when the plan is empty.
    std::vector<ProbeResult> results(items.size());
    std::vector<std::vector<std::string>> values;
    values.reserve(items.size());
    for (const ProbeItem& item : items) values.push_back(ItemValues(item));
    // With 1200 items the slices are [0, 500), [500, 1000) and [1000, 1200).
    for (std::size_t first = 0; first < items.size(); first += kBatchSize) {
        std::size_t last = std::min(items.size(), first + kBatchSize);
        bool cancelled = false;
        // The tables of an item or a batch are asked in one read transaction.
        link_.ReadTogether([&] {
            for (std::size_t t = 0; t < tables_.size() && AnyPending(results, first, last); ++t) {
                if (hooks.cancelRequested && hooks.cancelRequested()) {
                    MarkPending(results, first, last, {ProbeOutcome::kCancelled, nullptr});
                    // The return below leaves only the lambda; this flag is what stops the loop
                    // over the slices.
                    cancelled = true;
                    return;
                }
                if (hooks.beforeTable) hooks.beforeTable(tables_[t]);
                AskTable(t, values, results, first, last);
            }
        });
        if (cancelled) return results;
    }
    return results;
}

bool ItemReferenceProbe::AnyPending(const std::vector<ProbeResult>& results, std::size_t first,
                                    std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        if (!results[i].InUse()) return true;
    }
    return false;
}

void ItemReferenceProbe::AskTable(std::size_t t,
                                  const std::vector<std::vector<std::string>>& values,
                                  std::vector<ProbeResult>& results, std::size_t first,
                                  std::size_t last) {
    // These are positions in the whole results and values vectors, not offsets within the slice.
    std::vector<std::size_t> pending;
    for (std::size_t i = first; i < last; ++i) {
        if (!results[i].InUse()) pending.push_back(i);
    }
    if (pending.empty()) return;
    std::optional<std::vector<std::string>> found =
        pending.size() == 1 ? ReadItem(t, values[pending.front()]) : ReadBatch(t, values, pending);
    // No value means the table could not be read, so the pending items count as in use. An empty
    // list means it was read and holds none of them, and they stay pending.
    if (!found) {
        for (std::size_t i : pending) results[i] = {ProbeOutcome::kRefused, &tables_[t]};
        return;
    }
    if (pending.size() == 1) {
        const std::size_t i = pending.front();
        if (Holds(*found, values[i])) results[i] = {ProbeOutcome::kReferenced, &tables_[t]};
        return;
    }
    // A batch may return many values, so they are hashed once instead of being compared pair by
    // pair as Holds does.
    std::unordered_set<std::string> held;  // upper-cased, as the columns compare
    for (const std::string& value : *found) held.insert(platform::AsciiUpper(Value(value)));
    for (std::size_t i : pending) {
        for (const std::string& value : values[i]) {
            if (held.count(platform::AsciiUpper(value)) != 0) {
                results[i] = {ProbeOutcome::kReferenced, &tables_[t]};
                break;
            }
        }
    }
}

std::optional<std::vector<std::string>> ItemReferenceProbe::ReadItem(
    std::size_t t, const std::vector<std::string>& values) {
    // One item asks for one row; its statement's text is built once per table and form.
    std::string& statement = itemStatements_[t][values.size() == 1 ? 0 : 1];
    // The text depends only on the table and on whether one or two values are asked; the values
    // themselves are bound at each run.
    if (statement.empty()) statement = "SELECT TOP 1 " + Asked(t, values.size());
    return ReadTable(t, statement, values);
}

std::optional<std::vector<std::string>> ItemReferenceProbe::ReadBatch(
    std::size_t t, const std::vector<std::vector<std::string>>& values,
    const std::vector<std::size_t>& pending) {
    // A batch asks for the distinct values the table holds, each value once.
    std::vector<std::string> list;
    std::unordered_set<std::string> asked;  // upper-cased, as the columns compare
    for (std::size_t i : pending) {
        for (const std::string& value : values[i]) {
            // The set only filters; the list keeps the order, and its size must match the number
            // of placeholders built below.
            if (asked.insert(platform::AsciiUpper(value)).second) list.push_back(value);
        }
    }
    return ReadTable(t, "SELECT DISTINCT " + Asked(t, list.size()), list);
}

std::string ItemReferenceProbe::Asked(std::size_t t, std::size_t count) const {
    const DeleteRecordTable& rule = *tables_[t].rule;
    std::string column = QuoteIdentifier(rule.sField);
    std::string list = count == 1 ? " = ?" : " IN (" + Placeholders(count) + ")";
    return column + " FROM " + QuoteIdentifier(rule.sName) + " WHERE " + column + list;
}

std::optional<std::vector<std::string>> ItemReferenceProbe::ReadTable(
    std::size_t t, const std::string& statement, const std::vector<std::string>& values) {
    if (refused_[t]) return std::nullopt;
    std::int32_t handle = -1;
    std::optional<std::vector<std::string>> found;
    if (link_.QueryRun(statement, values, handle)) {
        // A result with fields but no rows still sets found, to an empty list; without fields
        // found stays unset and the table is refused.
        if (link_.QueryFields(handle) > 0) {
            found.emplace();
            while (link_.QueryFetch(handle)) found->push_back(link_.QueryFieldValue(handle, 0));
        }
        // Reached whenever the query ran, with or without fields, so the handle is released before
        // a refusal is recorded.
        link_.QueryFree(handle);
    }
    if (!found) Refuse(t);
    return found;
}

void ItemReferenceProbe::Refuse(std::size_t t) {
    if (refused_[t]) return;
    refused_[t] = true;
    unreported_.push_back(t);
}

void ItemReferenceProbe::MarkPending(std::vector<ProbeResult>& results, std::size_t first,
                                     std::size_t last, const ProbeResult& outcome) {
    // Runs past last to the end, since later slices will not be asked. A cancel in [500, 1000) of
    // 1200 items leaves 0 to 499 alone, marks those of 500 to 999 not found in use, and marks all
    // from 1000 on.
    for (std::size_t i = first; i < results.size(); ++i) {
        if (i >= last || !results[i].InUse()) results[i] = outcome;
    }
}

std::vector<ProbeTable> ItemReferenceProbe::TakeNewRefusals() {
    std::vector<ProbeTable> refusals;
    for (std::size_t t : unreported_) refusals.push_back(tables_[t]);
    // Only the report list is emptied; refused_ stays set, so the table is neither asked nor
    // reported again.
    unreported_.clear();
    return refusals;
}

std::string ItemReferenceProbe::QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        // Names cannot be bound as parameters, so they go into the statement text quoted: a"b
        // becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace qz
