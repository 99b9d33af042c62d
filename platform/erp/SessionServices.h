#pragma once

namespace platform::erp {

class CriteriaEditor;
class MessageSink;
class PrintDialog;

// The user-interface services a session reaches; any of them may be missing (then message
// boxes are not shown, print set-up is never confirmed and criteria are never edited).
struct SessionServices {
    MessageSink* messages = nullptr;
    PrintDialog* printDialog = nullptr;
    CriteriaEditor* criteriaEditor = nullptr;
};

}  // namespace platform::erp
