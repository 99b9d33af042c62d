#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::sdk {

// The platform's tracing object ("Accpac.SpyTarget"), which a diagnostics tool may provide.
// The program has none unless one is installed (SetFactory), so tracing is off by default.
class TraceTarget {
  public:
    virtual ~TraceTarget() = default;
    virtual void Init(const std::string& source, const std::string& component) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void BeginContext(const std::string& context) = 0;
    virtual void EndContext(const std::string& context) = 0;
    virtual void ReportEvent(const std::string& event) = 0;

    using Factory = std::function<std::unique_ptr<TraceTarget>()>;
    // nullptr when no tracing object is installed.
    static std::unique_ptr<TraceTarget> Create();
    static void SetFactory(Factory factory);
};

}  // namespace platform::sdk
