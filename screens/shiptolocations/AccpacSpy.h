#pragma once

#include <memory>
#include <string>

#include "platform/sdk/TraceTarget.h"

namespace qz {

// The platform's tracing object, when the program has one; every report is skipped without
// it and a failing report is dropped. A context begun is ended by the same guard.
class AccpacSpy {
  public:
    AccpacSpy(const std::string& source, const std::string& component);
    ~AccpacSpy();
    AccpacSpy(const AccpacSpy&) = delete;
    AccpacSpy& operator=(const AccpacSpy&) = delete;

    void BeginContext(const std::string& context);
    void EndContext(const std::string& context);
    void ReportEvent(const std::string& event);

    // Begins a context and ends it when it goes out of scope.
    class Context {
      public:
        Context(AccpacSpy& spy, std::string name) : spy_(spy), name_(std::move(name)) {
            spy_.BeginContext(name_);
        }
        ~Context() { spy_.EndContext(name_); }
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

      private:
        AccpacSpy& spy_;
        std::string name_;
    };

  private:
    std::unique_ptr<platform::sdk::TraceTarget> target_;
};

}  // namespace qz
