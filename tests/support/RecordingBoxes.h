#pragma once

#include <string>
#include <vector>

#include "platform/ui/MessageBoxService.h"

// A message-box service that records each text and answers OK.
class RecordingBoxes : public platform::ui::MessageBoxService {
  public:
    platform::ui::MsgResult Show(const platform::ui::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        return platform::ui::MsgResult::OK;
    }
    std::vector<std::string> texts;
};
