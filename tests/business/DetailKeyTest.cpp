#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OrderEntryFixture.h"
#include "platform/business/OrderEntryViewSets.h"

namespace businesstest {
namespace {

using platform::business::InvoiceViewSet;
using platform::business::ShipmentViewSet;
using platform::business::ViewSet;
using platform::business::ViewSetMember;

// The order's and the credit note's views, composed as their screens compose them.
const ViewSet kOrderSet = {
    {"OE0520", {"OE0500", "OE0522"}},
    {"OE0500", {"OE0520"}},
    {"OE0522", {"OE0520"}},
};

const ViewSet kCreditNoteSet = {
    {"OE0240", {"OE0220", "", "", ""}},
    {"OE0220", {"OE0240", "", "", "", "", ""}},
};

using Record = std::vector<Variant>;

Record Values(View& view) {
    Record values;
    for (int i = 0; i < view.GetFields().Count(); ++i)
        values.push_back(view.GetFields()[i].Value());
    return values;
}

std::vector<std::string> PrimaryKey(const View& view) {
    const auto& keys = view.Def().keys;
    return keys.empty() ? std::vector<std::string>{} : keys[0].segments;
}

// After a header moves (reads, fetches, clears its record), each of its composed details holds
// what it held before but for the header's key, which it takes in its leading key fields; the
// other views of the set hold what they held. Order ORD1 is shipped and invoiced first, so every
// set has rows to move over.
class DetailKeyTest : public OrderEntryTest {
  protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        desk = std::make_unique<Desk>(path_);
        desk->StartShipment("ORD1");
        desk->ShipAll();
        desk->InvoiceShipment(desk->InsertShipment());
    }
    void TearDown() override {
        views_.clear();
        desk.reset();
        OrderEntryTest::TearDown();
    }

    void Open(const ViewSet& set) {
        views_.clear();
        for (const ViewSetMember& member : set) views_.push_back(desk->Open(member.viewId));
        for (size_t i = 0; i < set.size(); ++i) {
            std::vector<View*> composed;
            for (const std::string& id : set[i].composedWith) composed.push_back(Find(id));
            views_[i]->Compose(composed);
        }
    }
    View* Find(const std::string& viewId) {
        for (auto& view : views_)
            if (view->ViewId() == viewId) return view.get();
        return nullptr;
    }
    bool IsDetailOf(View& detail, View& header) {
        if (detail.Def().headerView != header.ViewId()) return false;
        const auto& composed = detail.Composed();
        return std::find(composed.begin(), composed.end(), &header) != composed.end() ||
               std::find(header.Composed().begin(), header.Composed().end(), &detail) !=
                   header.Composed().end();
    }

    // Moves `header` by `move` and checks every other view of the open set.
    void ExpectMoved(View& header, const std::function<void()>& move) {
        std::vector<Record> before;
        for (auto& view : views_) before.push_back(Values(*view));
        move();
        const std::vector<std::string> headerKey = PrimaryKey(header);
        for (size_t v = 0; v < views_.size(); ++v) {
            View& view = *views_[v];
            if (&view == &header) continue;
            SCOPED_TRACE(view.ViewId());
            Record expected = before[v];
            if (IsDetailOf(view, header)) {
                const std::vector<std::string> key = PrimaryKey(view);
                for (size_t s = 0; s < headerKey.size(); ++s) {
                    const int at = view.Def().PositionOf(key[s]);
                    expected[static_cast<size_t>(at)] =
                        header.GetFields().ByName(headerKey[s]).Value();
                }
            }
            const Record now = Values(view);
            for (size_t i = 0; i < now.size(); ++i) {
                EXPECT_EQ(now[i].ToText(), expected[i].ToText())
                    << view.Def().fields[i].name << " of " << view.ViewId();
            }
        }
    }

    // Every header of the set moved every way, after its details were browsed to a row.
    void ExpectEveryMove(const ViewSet& set) {
        Open(set);
        for (auto& header : views_) {
            bool hasDetails = false;
            for (auto& view : views_) hasDetails = hasDetails || IsDetailOf(*view, *header);
            if (!hasDetails) continue;
            SCOPED_TRACE(header->ViewId());
            const auto fetchFirst = [&] {
                header->RecordClear();
                header->Browse("", true);
                header->Fetch();
            };
            ExpectMoved(*header, fetchFirst);
            for (auto& view : views_) {
                if (!IsDetailOf(*view, *header)) continue;
                view->RecordClear();
                view->Browse("", true);
                view->Fetch();
            }
            ExpectMoved(*header, [&] { header->RecordClear(); });
            ExpectMoved(*header, fetchFirst);
            ExpectMoved(*header, [&] { header->Fetch(); });
            ExpectMoved(*header, [&] { header->Read(); });
        }
    }

    std::unique_ptr<Desk> desk;

  private:
    std::vector<std::unique_ptr<View>> views_;
};

TEST_F(DetailKeyTest, DetailsTakeTheirHeadersKeyAsItMovesInEveryComposition) {
    for (const ViewSet* set :
         {&ShipmentViewSet(), &InvoiceViewSet(), &kOrderSet, &kCreditNoteSet}) {
        SCOPED_TRACE(set->front().viewId);
        ExpectEveryMove(*set);
    }
}

}  // namespace
}  // namespace businesstest
