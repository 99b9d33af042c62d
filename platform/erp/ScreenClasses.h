#pragma once

namespace platform::erp {

// The control class of the platform's Receivables Ship-To Locations screen (AR1600), as its
// application's screen table names it and as the program registers it.
inline constexpr const char* kShipToLocationsClassId = "{3F0A1600-5A17-4C0D-9E50-AD0000001600}";
inline constexpr const char* kShipToLocationsProgId = "AccpacAR1600.AccpacAR1600UICtrl";

}  // namespace platform::erp
