/*
 * Holds text in a buffer that is kept at full capacity, with length_ marking where the text ends.
 * Edits first call GrowToHold where they add text and then overwrite in place, so the buffer's
 * size stays equal to capacity_. Bytes beyond length_ are leftovers or padding, which toString and
 * Find leave out.
 */
#include "support/cStringBuilder.h"

#include <algorithm>
#include <cctype>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace qz {
namespace {

[[noreturn]] void OutOfRange() {
    throw platform::PlatformError(platform::errors::kSubscript, "cStringBuilder",
                                  "Subscript out of range");
}

bool SameCharacter(char a, char b, cStringBuilder::CompareMethod compare) {
    if (compare == cStringBuilder::CompareMethod::Binary) return a == b;
    return platform::AsciiLower(a) == platform::AsciiLower(b);
}

}  // namespace

// Rounds the shortfall up to whole chunks: from capacity 0 with chunks of 8192, a need of 8193
// gives 2 chunks, or 16384.
void cStringBuilder::GrowToHold(int needed) {
    if (needed <= capacity_) return;
    int chunks = (needed - capacity_ + chunkSize_ - 1) / chunkSize_;
    capacity_ += chunks * chunkSize_;
    buffer_.resize(static_cast<std::size_t>(capacity_), ' ');
}

void cStringBuilder::Append(std::string_view sThis) {
    int added = static_cast<int>(sThis.size());
    GrowToHold(length_ + added);
    buffer_.replace(static_cast<std::size_t>(length_), sThis.size(), sThis);
    length_ += added;
}

void cStringBuilder::AppendNL(std::string_view sThis) {
    Append(sThis);
    Append("\r\n");
}

void cStringBuilder::Insert(int iIndex, std::string_view sThis) {
    if (iIndex < 0 || iIndex > length_) OutOfRange();
    int added = static_cast<int>(sThis.size());
    GrowToHold(length_ + added);
    auto at = static_cast<std::size_t>(iIndex);
    // The tail is copied out first because the inserted text overwrites its place.
    std::string tail = buffer_.substr(at, static_cast<std::size_t>(length_ - iIndex));
    buffer_.replace(at, sThis.size(), sThis);
    buffer_.replace(at + sThis.size(), tail.size(), tail);
    length_ += added;
}

void cStringBuilder::Remove(int iIndex, int lLen) {
    if (iIndex < 0 || lLen < 0 || iIndex + lLen > length_) OutOfRange();
    auto at = static_cast<std::size_t>(iIndex);
    auto count = static_cast<std::size_t>(lLen);
    std::string tail = buffer_.substr(at + count, static_cast<std::size_t>(length_) - at - count);
    buffer_.replace(at, tail.size(), tail);
    length_ -= lLen;
}

// The result is 1-based, unlike the index of Insert: "bc" in "abcabc" from position 3 gives 5. An
// empty search text gives 0, and Text comparison ignores the case of ASCII letters only.
int cStringBuilder::Find(std::string_view sToFind, int lStartIndex, CompareMethod compare) const {
    if (sToFind.empty()) return 0;
    int first = lStartIndex <= 0 ? 0 : lStartIndex - 1;
    int last = length_ - static_cast<int>(sToFind.size());
    for (int at = first; at <= last; ++at) {
        bool same = true;
        for (std::size_t k = 0; k < sToFind.size() && same; ++k) {
            same = SameCharacter(buffer_[static_cast<std::size_t>(at) + k], sToFind[k], compare);
        }
        if (same) return at + 1;
    }
    return 0;
}

void cStringBuilder::Clear() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    // Both counters go back with the buffer, or GrowToHold would count on space that is gone.
    length_ = 0;
    capacity_ = 0;
}

// With chunks of 8192, a length of 100 and a capacity of 24576 come down to 8192.
void cStringBuilder::HeapMinimize() {
    while (capacity_ - length_ > chunkSize_) capacity_ -= chunkSize_;
    buffer_.resize(static_cast<std::size_t>(capacity_));
    buffer_.shrink_to_fit();
}

void cStringBuilder::SetTheString(std::string_view text) {
    if (text.empty()) {
        Clear();
        return;
    }
    GrowToHold(static_cast<int>(text.size()));
    buffer_.replace(0, text.size(), text);
    length_ = static_cast<int>(text.size());
}

void cStringBuilder::SetChunkSize(int iChunkSize) {
    // GrowToHold divides by the chunk size, so it has to stay positive. A new size affects later
    // growth, not the present capacity.
    if (iChunkSize > 0) chunkSize_ = iChunkSize;
}

}  // namespace qz
