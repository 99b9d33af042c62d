#pragma once

#include <string>
#include <string_view>

namespace qz {

// A growable text buffer that grows by whole chunks (8,192 characters unless set otherwise), in
// one step per Append, so that long texts cost few reallocations. Lengths, capacities and
// indexes count the bytes of the UTF-8 text held.
class cStringBuilder {
  public:
    static constexpr int kDefaultChunkSize = 8192;

    enum class CompareMethod { Binary, Text };

    void Append(std::string_view sThis);
    void AppendByVal(std::string_view sThis) { Append(sThis); }
    // Append of the text, then of CR LF.
    void AppendNL(std::string_view sThis);
    // Inserts before the 0-based index; an index above Length raises 9 and changes nothing.
    void Insert(int iIndex, std::string_view sThis);
    void InsertByVal(int iIndex, std::string_view sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters from the 0-based index; a range outside the text raises 9.
    void Remove(int iIndex, int lLen);
    // 1-based position of the first occurrence at or after lStartIndex (1-based; 0 or less means
    // from the start) lying wholly within the text; 0 when there is none.
    int Find(std::string_view sToFind, int lStartIndex = 0,
             CompareMethod compare = CompareMethod::Binary) const;
    // Empties the builder and releases its buffer.
    void Clear();
    // Gives back spare capacity in whole chunks while more than one chunk is spare.
    void HeapMinimize();

    std::string toString() const { return buffer_.substr(0, static_cast<std::size_t>(length_)); }
    // Replaces the whole content; an empty text empties the builder and releases its buffer.
    void SetTheString(std::string_view text);
    int Length() const { return length_; }
    int Capacity() const { return capacity_; }
    int ChunkSize() const { return chunkSize_; }
    // A size of 0 or less is refused (the chunk size stays as it was).
    void SetChunkSize(int iChunkSize);

  private:
    void GrowToHold(int needed);

    std::string buffer_;
    int length_ = 0;
    int capacity_ = 0;
    int chunkSize_ = kDefaultChunkSize;
};

}  // namespace qz
