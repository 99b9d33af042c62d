/*
 * Carries failure details and converts other exceptions into that one form, so GuardedStep can
 * hand back a single type.
 */
#include "platform/base/PlatformError.h"

#include <new>

namespace platform {

PlatformError::PlatformError(long number, std::string source, std::string description,
                             std::string helpFile, long helpContext)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      helpFile_(std::move(helpFile)),
      helpContext_(helpContext) {}

void PlatformError::SetHelp(std::string helpFile, long helpContext) {
    helpFile_ = std::move(helpFile);
    helpContext_ = helpContext;
}

PlatformError CurrentError(const std::string& source) {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this ends
        // the program.
        throw;
    } catch (const PlatformError& e) {
        PlatformError copy = e;
        // A source already set is kept, so the place nearest the failure stays named.
        if (copy.Source().empty()) copy.SetSource(source);
        // Must precede the std::exception handler, which would also catch bad_alloc and lose its
        // own number.
        return copy;
    } catch (const std::bad_alloc&) {
        return PlatformError(7, source, "Out of memory");
    } catch (const std::exception& e) {
        return PlatformError(errors::kInvalidCall, source, e.what());
    } catch (...) {
        return PlatformError(errors::kInvalidCall, source, "Unknown failure");
    }
}

}  // namespace platform
