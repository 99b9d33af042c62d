/*
 * Gives names to the text numbers that callers pass to ResApp, so that each wording is looked up
 * at run time and not written in the code. The numbers are keys into those texts, so changing one
 * here makes its users show another text.
 */
#pragma once

// Numbers of the application texts the range engine shows.
namespace qz::RangeTexts {

inline constexpr long kFalse = 20000;
inline constexpr long kIncludeColumn = 20001;
// Labels the entry with value 0 when a yes/no field is turned into a list; kYes labels the entry
// with value 1.
inline constexpr long kNo = 20002;
inline constexpr long kNone = 20003;
inline constexpr long kRowColumn = 20004;
inline constexpr long kTrue = 20005;
inline constexpr long kYes = 20006;
inline constexpr long kAllCaption = 21001;
inline constexpr long kCancelCaption = 21002;
inline constexpr long kLoadCaption = 21011;
inline constexpr long kProcessCaption = 21021;
inline constexpr long kCriteriaCaption = 22034;
inline constexpr long kSelectAllCaption = 22482;
inline constexpr long kSelectNoneCaption = 22501;
inline constexpr long kDownCaption = 21004;
inline constexpr long kExcludeCaption = 21005;
inline constexpr long kSaveCaption = 21010;
inline constexpr long kNoneCaption = 21013;
inline constexpr long kUpCaption = 21027;
// Labels the list entry that holds -1. It is a different text from kAllCaption.
inline constexpr long kAll = 22045;
inline constexpr long kFrom = 22198;
inline constexpr long kIncludeTitle = 22213;
inline constexpr long kTo = 22572;
inline constexpr long kFieldSettingsTitle = 22708;
inline constexpr long kSalespeople = 22709;
inline constexpr long kLineComplete = 22735;
inline constexpr long kCriteriaLine = 26008;
inline constexpr long kInvertedRange = 26011;
inline constexpr long kRunCancelled = 26015;
inline constexpr long kRunCompleted = 26046;
inline constexpr long kErrorsNote = 26086;
// The text is filled with the row count and then the description, in that order.
inline constexpr long kRowLimit = 26138;
inline constexpr long kNoLogFile = 26154;
inline constexpr long kUserLine = 26210;
inline constexpr long kRunByLine = 26211;
inline constexpr long kRecordsIncluded = 26249;
inline constexpr long kTitleLine = 26255;
inline constexpr long kEmptyChoice = 26297;
inline constexpr long kScreenName = 101;  // screen text

}  // namespace qz::RangeTexts
