#pragma once

#include <optional>
#include <string>

namespace qz {

class ScreenControl;

// The drill-downs of both Apply Documents grids: a customer, a document or an order opens in
// its screen over the screen; a blank number opens nothing. Failures go to the caller.
class ApplyDocumentLinks {
  public:
    explicit ApplyDocumentLinks(ScreenControl& screen) : screen_(screen) {}

    void Customer(const std::string& customer);
    void Document(const std::string& customer, const std::string& document);
    // The order is opened by its unique key; an order the company does not hold opens nothing.
    void Order(const std::string& order);

    // Whether Order Entry is active in the company; asked once until Forget.
    bool OrderEntryActive();
    void Forget() { orderEntryActive_.reset(); }

  private:
    ScreenControl& screen_;
    std::optional<bool> orderEntryActive_;
};

}  // namespace qz
