#include "platform/business/ViewAccess.h"

#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

store::View* FindComposedView(store::View& view, const std::string& viewId) {
    for (store::View* composed : view.Composed()) {
        if (composed != nullptr && store::UpperCase(composed->ViewId()) == store::UpperCase(viewId))
            return composed;
    }
    return nullptr;
}

store::View& ComposedView(store::View& view, const std::string& viewId) {
    store::View* composed = FindComposedView(view, viewId);
    if (composed == nullptr)
        store::Refuse("The view " + view.ViewId() + " is not composed with " + viewId + ".");
    return *composed;
}

std::string TextOf(store::View& view, const std::string& field) {
    return store::TrimRight(view.GetFields().ByName(field).Value().ToText());
}

Decimal DecimalOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToDecimal();
}

std::int32_t IntOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToInt32();
}

Date DateOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToDate();
}

void SetField(store::View& view, const std::string& field, const Variant& value) {
    view.GetFields().ByName(field).PutWithoutVerification(value);
}

void CopySharedFields(store::View& from, store::View& to, const std::set<std::string>& except) {
    const std::vector<store::FieldDef>& targets = to.Def().fields;
    const store::ViewDef& sources = from.Def();
    for (size_t index = 0; index < targets.size(); ++index) {
        const store::FieldDef& target = targets[index];
        if (target.filler || !target.stored) continue;
        const int source = sources.PositionOf(target.name);
        if (source < 0 || sources.fields[static_cast<size_t>(source)].filler ||
            except.count(store::UpperCase(target.name)) != 0)
            continue;
        to.GetFields()[static_cast<int>(index)].PutWithoutVerification(
            from.GetFields()[source].Value());
    }
}

bool ReadBy(store::View& view, int order, const std::string& field, const Variant& value) {
    view.RecordClear();
    view.SetOrder(order);
    SetField(view, field, value);
    return view.Read();
}

void BrowseAll(store::View& view) {
    view.RecordClear();
    view.Browse("", true);
}

store::ViewPool::Loan LendView(store::CompanyDatabase& company, const std::string& viewId) {
    return company.Pool().Lend(viewId, [&] {
        store::ViewPool::ViewSet views;
        views.push_back(company.OpenView(viewId));
        return views;
    });
}

std::string TableOf(store::CompanyDatabase& company, const std::string& viewId) {
    return store::QuoteName(company.GetCatalogue().Find(viewId)->table);
}

}  // namespace platform::business
