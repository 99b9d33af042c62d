#pragma once

#include <string>

namespace platform::store {
class Database;
}

namespace qz::desktop {

// The Order Entry forms the print screens produce.
enum class OrderForm {
    kOrderConfirmation,  // OE1200: SORTFROM..SORTTO order numbers
    kPickingSlip,        // OE1300: FROMSHIP..TOSHIP shipment numbers, lines at FROMLOC..TOLOC
    kInvoice,            // OE1400: SORTFROM..SORTTO invoice numbers of CUSTOMER
};

// Prints the documents that a print screen's packed parameters select as one PDF file in an
// output folder: each document on its own pages, with its header and its lines. Reads the
// company database only; marks nothing as printed.
class OrderFormPrinter {
  public:
    OrderFormPrinter(platform::store::Database& company, std::string outputFolder);

    // The path of the file written: "<RPTFORM>-<first document number>.pdf" in the output
    // folder (created when missing; characters other than letters, digits, "-" and "_" in
    // the name become "_"). Throws PlatformError when the parameters select no document, or
    // the folder or the file cannot be written; nothing is written then.
    std::string Print(OrderForm form, const std::string& packedParameters);

    // The value of key in the packed parameters; empty when it is not there.
    static std::string Parameter(const std::string& packedParameters, const std::string& key);
    // The text with every character other than a letter, a digit, "-" and "_" turned into "_",
    // so that it names one file or folder and nothing else.
    static std::string SafeFileName(const std::string& text);

  private:
    platform::store::Database& company_;
    std::string outputFolder_;
};

}  // namespace qz::desktop
