#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::store {

class View;
class CompanyDatabase;

// One field of an open view: its definition and the current record's value.
class Field {
  public:
    Field(View& view, const FieldDef& def, int index) : view_(&view), def_(&def), index_(index) {}

    const FieldDef& Def() const { return *def_; }
    const std::string& Name() const { return def_->name; }
    const std::string& Description() const { return def_->description; }
    FieldType Type() const { return def_->type; }
    int Size() const { return def_->size; }
    int Decimals() const { return def_->decimals; }
    int Presentation() const { return def_->presentation; }
    int Number() const { return def_->number; }
    int Index() const { return index_; }

    // The current record's value; it stays valid until the view's record changes (a put, a
    // fetch or read, a clear), so keep a copy to hold it longer.
    const Variant& Value() const;
    // Puts with the view's verification: the business layer may fill dependent fields or
    // refuse with a message on the error stack (PlatformError thrown, value unchanged).
    void Put(const Variant& value);
    // Puts after the type and size checks only.
    void PutWithoutVerification(const Variant& value);

  private:
    View* view_;
    const FieldDef* def_;
    int index_;
};

// The fields of a view, by position from 0, by name or by number. A missing one throws.
class Fields {
  public:
    int Count() const { return static_cast<int>(fields_.size()); }
    Field& operator[](int index);
    Field& ByName(std::string_view name);
    Field& ByNumber(int number);
    Field* FindName(std::string_view name);

  private:
    friend class View;
    std::vector<Field> fields_;
    View* view_ = nullptr;
};

// A business view over one table of a company database. Every failing operation puts its
// message on the error stack and throws PlatformError (errors::kViewError).
class View {
  public:
    virtual ~View();

    const ViewDef& Def() const;
    const std::string& ViewId() const;
    Fields& GetFields();
    ErrorStack& Errors();

    int Order() const;
    void SetOrder(int order);

    // Starts a browse at the current key values of the current order, under `filter`.
    void Browse(const std::string& filter, bool ascending = true);
    // The query view only: runs the statement with its "?" parameters bound to the values, in
    // order (a value is never read as SQL).
    void BrowseWithValues(const std::string& statement, const std::vector<Variant>& values);
    bool Fetch();  // next record of the browse; false at the end
    bool Read();   // the record with the current key values
    bool GoTop();
    bool GoBottom();
    void RecordClear();                        // blank record (defaults)
    void RecordGenerate(bool insert = false);  // new record with generated key (business layer)
    void Insert();
    void Update();
    void Delete();
    void Process();  // the business layer's process operation
    bool Dirty() const;
    // The view's post-mode setting; kept for the business layer, no rule reads it yet.
    int PostMode() const;
    void SetPostMode(int mode);
    // Composes with other views of the set; empty slots (nullptr) are allowed.
    void Compose(const std::vector<View*>& views);
    const std::vector<View*>& Composed() const;
    // Lets go of what the view holds between uses (a browse, a document's lines, which are
    // kept) and takes the first key order again; throws a database failure unreported.
    void Rest();

    // The signed-on user's rights on the view (ViewRights flags). A view opened outside a
    // session has no user to check and holds them all; a session's link limits them once.
    long Rights() const;
    // Takes away every right not in `rights`; nothing gives a right back.
    void LimitRights(long rights);

    // The company the view was opened on (rules reach other tables through it).
    CompanyDatabase& Company();
    // Rebuilds the field list from Def(); for views whose fields change (the query view).
    void RebuildFields();

    struct Impl;
    explicit View(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
    Fields fields_;
};

}  // namespace platform::store
