#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/View.h"
#include "platform/store/ViewRights.h"

namespace platform::store {

class CompanyDatabase;

// What a kind of view does behind View's calls. View reports every failure (puts the message on
// the error stack and throws errors::kViewError); an Impl simply throws. The operations a kind
// of view lacks fail with "not supported".
struct View::Impl {
    virtual ~Impl() = default;

    View* self = nullptr;  // the View that owns this Impl, set by View's constructor
    // Keeps the company alive for a view opened through the free OpenView function.
    std::shared_ptr<CompanyDatabase> keepAlive;
    int postMode = 0;
    long rights = ViewRights::kChange;

    virtual const ViewDef& Def() const = 0;
    virtual CompanyDatabase& Company() = 0;
    // The current record's value of the field, held by the Impl until the record changes.
    virtual const Variant& Value(int index) = 0;
    virtual void Put(int index, const Variant& value, bool verify) = 0;
    // Called before every Put: the record brought up to date for the field to change.
    virtual void BeforePut(int /*index*/) {}
    virtual void Browse(const std::string& filter, bool ascending) = 0;
    virtual bool Fetch() = 0;
    virtual void RecordClear() = 0;

    virtual int Order() const { return 0; }
    virtual void SetOrder(int order);
    virtual bool Read() { Unsupported("Read"); }
    virtual bool GoTop() { Unsupported("GoTop"); }
    virtual bool GoBottom() { Unsupported("GoBottom"); }
    virtual void BrowseWithValues(const std::string& /*statement*/,
                                  const std::vector<Variant>& /*values*/) {
        Unsupported("BrowseWithValues");
    }
    virtual void RecordGenerate(bool /*insert*/) { Unsupported("RecordGenerate"); }
    virtual void Insert() { Unsupported("Insert"); }
    virtual void Update() { Unsupported("Update"); }
    virtual void Delete() { Unsupported("Delete"); }
    virtual void Process() {}
    virtual bool Dirty() const { return false; }
    virtual void Compose(const std::vector<View*>& views) { composed_ = views; }
    virtual void Rest() {}
    // A Read answered by `row` (every field by position, the row as written or read while the
    // view's table stood at `stamp`); false when the view cannot take it (the caller reads).
    virtual bool ReadFrom(const std::vector<Variant>& /*row*/,
                          const Database::DataStamp& /*stamp*/) {
        return false;
    }
    const std::vector<View*>& Composed() const { return composed_; }

  protected:
    [[noreturn]] void Unsupported(const std::string& operation) const;

    std::vector<View*> composed_;
};

}  // namespace platform::store
