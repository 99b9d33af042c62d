#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/Variant.h"

namespace platform::store {

class View;
class Field;

enum class WriteKind { kInsert, kUpdate };

// What the business layer does for one view id. Every hook has a do-nothing default.
// A hook refuses by calling Refuse (or throwing any PlatformError); the view puts the message on
// the session's error stack, restores what it changed and fails the operation.
class ViewRules {
  public:
    virtual ~ViewRules() = default;

    // After a verified put stored the value: fill dependent fields (PutWithoutVerification) or
    // refuse; on refusal the whole record is restored.
    virtual void OnPut(View& /*view*/, Field& /*field*/) {}
    // After the record was cleared to defaults: set other defaults.
    virtual void OnRecordClear(View& /*view*/) {}
    // After the cleared record: generate the new key (and for a header, maybe lines).
    virtual void OnRecordGenerate(View& /*view*/) {}
    // Before the row is written, inside the transaction: assign numbers, check.
    virtual void OnBeforeInsert(View& /*view*/) {}
    // After the row (and a header's lines) were written, inside the same transaction.
    virtual void OnAfterInsert(View& /*view*/) {}
    // Before a line whose header is not inserted yet is kept in memory (the header's Insert
    // writes it later, when OnBeforeInsert runs for it).
    virtual void OnBeforeKeep(View& /*view*/) {}
    virtual void OnBeforeUpdate(View& /*view*/) {}
    virtual void OnAfterUpdate(View& /*view*/) {}
    virtual void OnBeforeDelete(View& /*view*/) {}
    virtual void OnProcess(View& /*view*/) {}
    // True when the hooks of a write of `kind` only check and set the record before its row is
    // written: they write no other row and refuse nothing after it. The view's one statement is
    // then the whole write and needs no savepoint of its own.
    virtual bool OnlyChecksBefore(WriteKind /*kind*/) const { return false; }
    // Value of a field without a column (FieldDef::stored false); Empty keeps the value last put.
    virtual Variant ComputeField(View& /*view*/, const Field& /*field*/) { return {}; }
};

// Throws the refusal a hook gives: PlatformError(errors::kInvalidCall) with `message`.
[[noreturn]] void Refuse(const std::string& message);

// The rules of every view id (case-insensitive), given to the views when they are opened.
class RuleRegistry {
  public:
    void Register(const std::string& viewId, std::shared_ptr<ViewRules> rules);
    ViewRules* Find(const std::string& viewId) const;

  private:
    std::map<std::string, std::shared_ptr<ViewRules>> rules_;
};

}  // namespace platform::store
