/*
 * Puts one reporting layer between callers and the Impl that does a view's work. Operations run
 * inside Reported, which turns a failure into a message on the company's error stack and a
 * PlatformError; plain getters and Rest go straight to the Impl. A Field reaches the same Impl by
 * its index, so the field list has to match Def() position by position. Insert, Update and Delete
 * check the user's rights inside that wrapper too, so a refusal is reported like any other
 * failure.
 */
#include "platform/store/View.h"

#include <exception>

#include "platform/base/PlatformError.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/ViewImpl.h"

namespace platform::store {

namespace {

// The message goes on the stack before the throw, so whoever catches the exception finds it there.
// Being noreturn, it lets Reported end its catch blocks without a return value.
[[noreturn]] void Report(View& view, const std::string& message, long number = errors::kViewError) {
    view.Errors().Put(message, Severity::Error);
    throw PlatformError(number, view.ViewId(), message);
}

// Numbers a caller tells apart from other failures: the database stayed locked, the record to
// delete is gone, a rule keeps the record because others depend on it.
bool KeepsItsNumber(long number) {
    return number == errors::kDatabaseBusy || number == errors::kRecordMissing ||
           number == errors::kRecordInUse;
}

// Runs one view operation; a failure goes on the error stack once and leaves as kViewError,
// or with its own number when KeepsItsNumber (so callers can tell it apart).
template <typename F>
auto Reported(View& view, F&& operation) -> decltype(operation()) {
    // The decltype return type keeps a reference a reference: Field::Value hands out the Impl's
    // own Variant, not a copy.
    try {
        return operation();
    } catch (const PlatformError& e) {
        // A Reported further in, on this view or another, has already put the message on the
        // stack; reporting again would double it.
        if (e.Number() == errors::kViewError) throw;
        if (KeepsItsNumber(e.Number())) {
            if (e.Source() == view.ViewId()) throw;  // reported by this view already
            // Thrown under another source: the new exception carries this view's id, so an outer
            // Reported on the same view passes it on untouched.
            Report(view, e.Description(), e.Number());
        }
        Report(view, e.Description());
    } catch (const std::exception& e) {
        Report(view, e.what());
    }
}

// Refuses a write the user holds no right for, before anything is written.
void RequireRight(const View& view, long right, const std::string& doing) {
    // Every bit in `right` must be held, not just one of them. The kPermission thrown below is not
    // a number Reported keeps, so callers of the view see kViewError.
    if ((view.Rights() & right) == right) return;
    const ViewDef& def = view.Def();
    throw PlatformError(
        errors::kPermission, def.viewId,
        "You have no right to " + doing + " " + def.description + " (" + def.viewId + ").");
}

// Fields calls this outside Reported, so the exception leaves with kSubscript and puts no message
// on the error stack.
[[noreturn]] void NoField(const std::string& what) {
    throw PlatformError(errors::kSubscript, "View", "The view has no field " + what + ".");
}

}  // namespace

void View::Impl::SetOrder(int order) {
    // An Impl that does not override this has the primary key order alone, so asking for order 0
    // is accepted and changes nothing.
    if (order != 0) Unsupported("key order " + std::to_string(order));
}

void View::Impl::Unsupported(const std::string& operation) const {
    throw PlatformError(errors::kInvalidCall, Def().viewId,
                        "The view " + Def().viewId + " does not support " + operation + ".");
}

const Variant& Field::Value() const {
    View& view = *view_;
    int index = index_;
    return Reported(view, [&]() -> const Variant& { return view.impl().Value(index); });
}

void Field::Put(const Variant& value) {
    View& view = *view_;
    Reported(view, [&] {
        // Must come before Put, which expects the record to be up to date; a failure in either
        // step is reported the same way.
        view.impl().BeforePut(index_);
        view.impl().Put(index_, value, true);
    });
}

void Field::PutWithoutVerification(const Variant& value) {
    View& view = *view_;
    Reported(view, [&] {
        view.impl().BeforePut(index_);
        view.impl().Put(index_, value, false);
    });
}

Field& Fields::operator[](int index) {
    if (index < 0 || index >= Count()) NoField("at position " + std::to_string(index));
    return fields_[static_cast<size_t>(index)];
}

Field* Fields::FindName(std::string_view name) {
    // A Fields that no View has filled yet has no definition to search.
    if (view_ == nullptr) return nullptr;
    int position = view_->Def().PositionOf(name);
    // PositionOf counts in Def().fields, which RebuildFields copies in order, so the position is
    // also the index here.
    return position < 0 ? nullptr : &fields_[static_cast<size_t>(position)];
}

Field& Fields::ByName(std::string_view name) {
    Field* field = FindName(name);
    if (field == nullptr) NoField(std::string(name));
    return *field;
}

Field& Fields::ByNumber(int number) {
    // Compares numbers instead of using the number as an index, so it does not rely on positions
    // and numbers being equal.
    for (Field& field : fields_) {
        if (field.Number() == number) return field;
    }
    NoField("number " + std::to_string(number));
}

View::View(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->self = this;
    // Asks the Impl for Def(), so an Impl must have its definition ready before it is handed to a
    // View.
    RebuildFields();
}

// Defined here because View.h only declares Impl, and unique_ptr needs the complete type to delete
// it.
View::~View() = default;

void View::RebuildFields() {
    // Each Field points into def.fields, so the list must be rebuilt when the definition changes.
    // Any Field reference a caller took earlier is invalid after this.
    fields_.fields_.clear();
    fields_.view_ = this;
    const ViewDef& def = impl_->Def();
    fields_.fields_.reserve(def.fields.size());
    for (size_t i = 0; i < def.fields.size(); ++i)
        fields_.fields_.emplace_back(*this, def.fields[i], static_cast<int>(i));
}

const ViewDef& View::Def() const { return impl_->Def(); }
const std::string& View::ViewId() const { return impl_->Def().viewId; }
Fields& View::GetFields() { return fields_; }
ErrorStack& View::Errors() { return impl_->Company().Errors(); }
CompanyDatabase& View::Company() { return impl_->Company(); }

int View::Order() const { return impl_->Order(); }
void View::SetOrder(int order) {
    Reported(*this, [&] { impl_->SetOrder(order); });
}
void View::Browse(const std::string& filter, bool ascending) {
    Reported(*this, [&] { impl_->Browse(filter, ascending); });
}
void View::BrowseWithValues(const std::string& statement, const std::vector<Variant>& values) {
    Reported(*this, [&] { impl_->BrowseWithValues(statement, values); });
}
bool View::Fetch() {
    return Reported(*this, [&] { return impl_->Fetch(); });
}
bool View::Read() {
    return Reported(*this, [&] { return impl_->Read(); });
}
bool View::GoTop() {
    return Reported(*this, [&] { return impl_->GoTop(); });
}
bool View::GoBottom() {
    return Reported(*this, [&] { return impl_->GoBottom(); });
}
void View::RecordClear() {
    Reported(*this, [&] { impl_->RecordClear(); });
}
void View::RecordGenerate(bool insert) {
    Reported(*this, [&] { impl_->RecordGenerate(insert); });
}
void View::Insert() {
    Reported(*this, [&] {
        // Checked before the Impl is called, so a refused insert never reaches the business layer;
        // Update and Delete do the same with their own right.
        RequireRight(*this, ViewRights::kAdd, "add to");
        impl_->Insert();
    });
}
void View::Update() {
    Reported(*this, [&] {
        RequireRight(*this, ViewRights::kModify, "change");
        impl_->Update();
    });
}
void View::Delete() {
    Reported(*this, [&] {
        RequireRight(*this, ViewRights::kDelete, "delete from");
        impl_->Delete();
    });
}
void View::Process() {
    Reported(*this, [&] { impl_->Process(); });
}
bool View::Dirty() const { return impl_->Dirty(); }

long View::Rights() const { return impl_->rights; }
// Masking can only clear bits: binary 111 limited to 101 and then to 011 leaves 001.
void View::LimitRights(long rights) { impl_->rights &= rights; }

int View::PostMode() const { return impl_->postMode; }

void View::SetPostMode(int mode) { impl_->postMode = mode; }
void View::Compose(const std::vector<View*>& views) {
    Reported(*this, [&] { impl_->Compose(views); });
}
const std::vector<View*>& View::Composed() const { return impl_->Composed(); }
// Runs outside Reported, so View adds no message on failure; ViewPool::GiveBack catches the
// exception and drops the set.
void View::Rest() { impl_->Rest(); }

}  // namespace platform::store
