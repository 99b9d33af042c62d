/*
 * Extracts the workbook stream from the bytes of an .xls file and stops at the first structural
 * fault. CompoundFile reads the container on construction and then joins the stream's sectors into
 * one string; CheckBiff walks that string record by record, handing shared strings to
 * SharedStrings and other texts to CheckRecord. Faults travel as the local Fault type, which
 * RequireSoundXls turns into a WorkbookError with the path. CompoundFile and SharedStrings hold
 * views, so the bytes beneath them must outlive them.
 */
#include "platform/office/CompoundFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/office/WorkbookError.h"

namespace platform::office {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
// Same bits as kFreeSector, but used in directory links, where it means no sibling or child.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
// The header's list starts at byte 76, so 109 numbers of 4 bytes end exactly at byte 512.
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::size_t kMiniSectorBytes = 64;
constexpr std::size_t kMaxRecordBytes = 8224;

enum EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// BIFF record types whose texts the reader converts.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRichLabel = 0x00D6;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kSharedStrings = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kBiff8 = 0x0600;

// Not derived from std::exception, so the std::out_of_range handler in CheckBiff lets it pass
// through to RequireSoundXls.
struct Fault {
    std::string what;
};

[[noreturn]] void Refuse(std::string what) { throw Fault{std::move(what)}; }

std::uint16_t U16(std::string_view b, std::size_t at) {
    if (at + 2 > b.size()) Refuse("a field lies past the end of its data");
    // Little-endian: bytes 34 12 (hex) give 0x1234. Without the unsigned char casts a byte from
    // 0x80 up could be sign-extended and overwrite the other half.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at) {
    // The high half is widened before the shift, since shifting a promoted int by 16 could
    // overflow into its sign bit.
    return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2))
                                                        << 16;
}

struct Entry {
    std::string name;  // ASCII letters only; enough to find the workbook stream
    EntryType type = kUnused;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
};

// The compound file: header, FAT, mini FAT, directory and streams, each checked as read.
class CompoundFile {
  public:
    // The order matters: the header gives the sector size and count, the FAT is needed to follow
    // the directory's chain, and the directory's first entry locates the mini stream.
    explicit CompoundFile(std::string_view bytes) : bytes_(bytes) {
        ReadHeader();
        ReadFat();
        ReadDirectory();
        ReadMiniStream();
    }

    // The stream named Workbook (BIFF8) or Book (BIFF5); empty when there is none.
    std::string WorkbookStream() const {
        // ReadEntry stores names in upper case, so these literals must be upper case too. The
        // newer name is looked for across the whole directory first and wins when a file holds
        // both.
        for (const char* name : {"WORKBOOK", "BOOK"}) {
            for (const Entry& entry : entries_) {
                if (entry.type == kStream && entry.name == name) return Stream(entry);
            }
        }
        return {};
    }

  private:
    void ReadHeader() {
        // 512 bytes cover every fixed header field read below, including the sector list that ends
        // at byte 512.
        if (bytes_.size() < 512) Refuse("the file is shorter than its header");
        const std::uint16_t major = U16(bytes_, 26);
        if (major != 3 && major != 4) Refuse("unknown compound file version");
        if (U16(bytes_, 28) != 0xFFFE) Refuse("wrong byte order mark");
        const std::uint16_t shift = U16(bytes_, 30);
        // The field is a power of two: 9 means 512-byte sectors, 12 means 4096.
        if ((major == 3 && shift != 9) || (major == 4 && shift != 12))
            Refuse("sector size does not match the version");
        if (U16(bytes_, 32) != 6) Refuse("wrong mini sector size");
        if (major == 3 && U32(bytes_, 40) != 0) Refuse("directory sector count must be 0");
        // Stream compares sizes with the constant, so a file with another cutoff would be read
        // from the wrong place.
        if (U32(bytes_, 56) != kMiniStreamCutoff) Refuse("wrong mini stream cutoff");
        sectorBytes_ = std::size_t{1} << shift;
        // With 4096-byte sectors the header takes up a whole sector. A shorter file would make the
        // subtraction below wrap around to a huge count.
        if (bytes_.size() < sectorBytes_) Refuse("the file is shorter than its header");
        // The header's sector is not counted: 5120 bytes in 512-byte sectors give 10 - 1 = 9. A
        // partial sector at the end is not counted either.
        sectorCount_ = bytes_.size() / sectorBytes_ - 1;
    }

    std::string_view Sector(std::uint32_t id) const {
        if (id >= sectorCount_) Refuse("a sector number points outside the file");
        // Sector 0 follows the header, hence the + 1: with 512-byte sectors it starts at byte 512.
        return bytes_.substr((static_cast<std::size_t>(id) + 1) * sectorBytes_, sectorBytes_);
    }

    void ReadFat() {
        const std::uint32_t fatSectors = U32(bytes_, 44);
        // Capping the count by the sectors present also bounds how much memory the FAT can take.
        if (fatSectors == 0 || fatSectors > sectorCount_) Refuse("wrong FAT sector count");
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < kHeaderDifatEntries && ids.size() < fatSectors; ++i)
            ids.push_back(U32(bytes_, 76 + 4 * i));
        std::uint32_t difat = U32(bytes_, 68);
        const std::uint32_t difatSectors = U32(bytes_, 72);
        if (difatSectors > sectorCount_) Refuse("wrong DIFAT sector count");
        std::vector<bool> seen(sectorCount_, false);
        // The last number in a DIFAT sector links to the next one, so a 512-byte sector lists 128
        // - 1 = 127 FAT sectors.
        const std::size_t perDifat = sectorBytes_ / 4 - 1;
        for (std::uint32_t n = 0; n < difatSectors && ids.size() < fatSectors; ++n) {
            // Sector checks the number's range, so it has to run before the number is used as an
            // index into seen.
            std::string_view sector = Sector(difat);
            if (seen[difat]) Refuse("the DIFAT chain loops");
            seen[difat] = true;
            for (std::size_t i = 0; i < perDifat && ids.size() < fatSectors; ++i)
                ids.push_back(U32(sector, 4 * i));
            difat = U32(sector, 4 * perDifat);
        }
        if (ids.size() < fatSectors) Refuse("the DIFAT lists fewer FAT sectors than counted");
        for (std::uint32_t id : ids) {
            std::string_view sector = Sector(id);
            // Appending in list order makes fat_[id] the successor of sector id; with 512-byte
            // sectors the first FAT sector covers ids 0 to 127, the second 128 to 255.
            for (std::size_t i = 0; i < sectorBytes_; i += 4) fat_.push_back(U32(sector, i));
        }
    }

    // The sector numbers of a chain; every link inside the table and the file, no loop.
    static std::vector<std::uint32_t> Chain(std::uint32_t start,
                                            const std::vector<std::uint32_t>& table,
                                            std::size_t limit, const char* what) {
        std::vector<std::uint32_t> chain;
        std::vector<bool> seen(limit, false);
        // kEndOfChain is the one accepted ending, and a start equal to it gives an empty chain.
        // Other markers such as kFreeSector are large numbers and fail the range test.
        for (std::uint32_t id = start; id != kEndOfChain; id = table[id]) {
            // The table can be longer or shorter than the space it describes, so both bounds are
            // needed before id indexes seen and table.
            if (id >= limit || id >= table.size())
                Refuse(std::string("a ") + what + " chain points outside the file");
            if (seen[id]) Refuse(std::string("a ") + what + " chain loops");
            seen[id] = true;
            chain.push_back(id);
        }
        return chain;
    }

    std::string Read(std::uint32_t start) const {
        std::string data;
        // The result is a whole number of sectors long; callers with an exact size trim it
        // themselves.
        for (std::uint32_t id : Chain(start, fat_, sectorCount_, "FAT")) data += Sector(id);
        return data;
    }

    void ReadDirectory() {
        const std::string directory = Read(U32(bytes_, 48));
        const std::size_t count = directory.size() / kEntryBytes;
        if (count == 0) Refuse("the directory is empty");
        for (std::size_t i = 0; i < count; ++i) {
            entries_.push_back(
                ReadEntry(std::string_view(directory).substr(i * kEntryBytes, kEntryBytes), count));
        }
        // ReadMiniStream takes the first entry as the root without asking again.
        if (entries_.front().type != kRoot) Refuse("the first directory entry is not the root");
    }

    Entry ReadEntry(std::string_view raw, std::size_t count) const {
        Entry entry;
        const auto type = static_cast<std::uint8_t>(raw[66]);
        if (type != kUnused && type != kStorage && type != kStream && type != kRoot)
            Refuse("a directory entry has an unknown type");
        entry.type = static_cast<EntryType>(type);
        // Unused entries skip the name and link tests but still take their place in the list.
        if (entry.type == kUnused) return entry;
        const std::uint16_t nameBytes = U16(raw, 64);
        // The length counts the closing two-byte zero: "Workbook" has 8 characters and a length of
        // 18, with the zero at byte 16.
        if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0 || U16(raw, nameBytes - 2) != 0) {
            Refuse("a directory entry has a bad name length");
        }
        for (std::size_t i = 0; i + 2 < nameBytes; i += 2) {
            const std::uint16_t c = U16(raw, i);
            // Upper-casing makes the stream lookup ignore case. A character outside ASCII becomes
            // '?', so it cannot pass for a letter of the names sought.
            entry.name += c < 128 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c) : '?';
        }
        for (std::size_t link : {68, 72, 76}) {
            const std::uint32_t target = U32(raw, link);
            if (target != kNoEntry && target >= count)
                Refuse("a directory entry links to an entry that does not exist");
        }
        entry.start = U32(raw, 116);
        entry.size = U32(raw, 120);
        // The upper half of the size is read just for 4096-byte sectors; with 512-byte sectors
        // whatever stands there is ignored.
        if (sectorBytes_ > 512) entry.size |= static_cast<std::uint64_t>(U32(raw, 124)) << 32;
        return entry;
    }

    void ReadMiniStream() {
        const Entry& root = entries_.front();
        // Without a mini stream the mini FAT stays empty too, and Chain then refuses a small
        // stream that names a start sector.
        if (root.size == 0) return;
        miniStream_ = Read(root.start);
        // Must precede the resize, which would otherwise fill the gap with zeros and hide it.
        if (miniStream_.size() < root.size) Refuse("the mini stream is shorter than its size");
        miniStream_.resize(static_cast<std::size_t>(root.size));
        const std::uint32_t firstMiniFat = U32(bytes_, 60);
        if (firstMiniFat == kEndOfChain || firstMiniFat == kFreeSector) return;
        const std::string table = Read(firstMiniFat);
        for (std::size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(U32(table, i));
    }

    std::string Stream(const Entry& entry) const {
        std::string data;
        // Large streams have their own FAT chain; smaller ones are cut into 64-byte pieces of the
        // mini stream. A 200-byte stream takes 4 pieces, 256 bytes, and is trimmed to 200 below.
        if (entry.size >= kMiniStreamCutoff) {
            data = Read(entry.start);
        } else if (entry.size > 0) {
            const std::size_t miniSectors = miniStream_.size() / kMiniSectorBytes;
            for (std::uint32_t id : Chain(entry.start, miniFat_, miniSectors, "mini FAT"))
                data += miniStream_.substr(id * kMiniSectorBytes, kMiniSectorBytes);
        }
        // Tested before the resize for the same reason as in ReadMiniStream: growing the string
        // would cover up missing data.
        if (data.size() < entry.size) Refuse("a stream is longer than its chain");
        data.resize(static_cast<std::size_t>(entry.size));
        return data;
    }

    std::string_view bytes_;
    std::size_t sectorBytes_ = 512;
    std::size_t sectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::string miniStream_;
    std::vector<Entry> entries_;
};

// Bytes of a text of count characters, one or two bytes each by the flag's low bit.
std::size_t TextBytes(std::size_t count, std::uint8_t flags) {
    return count * ((flags & 1) != 0 ? 2 : 1);
}

void RequireInside(std::size_t end, std::size_t length, const char* what) {
    // The end is the offset just past the text, so a text that exactly fills its record passes.
    if (end > length) Refuse(std::string("a ") + what + " runs past the end of its record");
}

// The shared strings of an SST record and its CONTINUE records: each string's header and
// characters must lie in the data (a string's characters may go on in the next record, which
// then starts with a new flag byte).
class SharedStrings {
  public:
    void Add(std::string_view part) { parts_.push_back(part); }

    void Check() {
        if (parts_.empty()) return;
        // The number of strings stands at byte 4 and the strings start at byte 8. An inflated
        // count cannot loop for long, since a string uses up at least three bytes and running out
        // of records is refused.
        const std::uint32_t unique = U32(parts_[0], 4);
        part_ = 0;
        at_ = 8;
        for (std::uint32_t i = 0; i < unique; ++i) ReadString();
    }

  private:
    void Next() {
        if (++part_ >= parts_.size()) Refuse("a shared string runs past the end of its records");
        at_ = 0;
    }
    // Header bytes may run on into the next record without a new flag byte. The loop, rather than
    // a single test, steps over empty records.
    std::uint8_t Byte() {
        while (at_ >= parts_[part_].size()) Next();
        return static_cast<std::uint8_t>(parts_[part_][at_++]);
    }
    std::size_t Word() {
        // Read in a statement of its own, because the order of two Byte calls within one
        // expression is not fixed.
        const std::size_t low = Byte();
        return low | static_cast<std::size_t>(Byte()) << 8;
    }
    // For formatting runs and extended data, which go on in the next record without the flag byte
    // that characters get there.
    void Skip(std::size_t count) {
        while (count > 0) {
            if (at_ >= parts_[part_].size()) Next();
            const std::size_t step = std::min(count, parts_[part_].size() - at_);
            at_ += step;
            count -= step;
        }
    }
    void ReadString() {
        const std::size_t length = Word();
        std::uint8_t flags = Byte();
        std::size_t runs = 0, extended = 0;
        // The optional counts follow in this order, runs before extended size, and both must be
        // read before the characters begin.
        if ((flags & 8) != 0) runs = Word();
        if ((flags & 4) != 0) {
            for (int shift = 0; shift < 32; shift += 8)
                extended |= static_cast<std::size_t>(Byte()) << shift;
        }
        for (std::size_t left = length; left > 0;) {
            if (at_ >= parts_[part_].size()) {
                Next();
                // The new flag may change the character width in the middle of a string, so width
                // is worked out afresh on each pass.
                flags = Byte();
            }
            const std::size_t width = (flags & 1) != 0 ? 2 : 1;
            const std::size_t fit = (parts_[part_].size() - at_) / width;
            // Happens when one byte is left for a two-byte character, or when a continuing record
            // holds nothing after its flag. Without it the loop would make no progress.
            if (fit == 0) Refuse("a shared string splits a character");
            const std::size_t take = std::min(left, fit);
            at_ += take * width;
            left -= take;
        }
        // A formatting run takes 4 bytes; the runs and then the extended data follow the
        // characters.
        Skip(runs * 4 + extended);
    }

    std::vector<std::string_view> parts_;
    std::size_t part_ = 0;
    std::size_t at_ = 0;
};

void CheckRecord(std::uint16_t type, std::string_view data, bool biff8) {
    const std::size_t length = data.size();
    switch (type) {
        case kBoundSheet:
            // BIFF8 puts a flag byte between the length and the text, so texts start one byte
            // later than in BIFF5, which has one byte per character. Reads through at() throw
            // std::out_of_range on a short record, which CheckBiff handles.
            if (biff8) {
                RequireInside(8 + TextBytes(static_cast<std::uint8_t>(data.at(6)),
                                            static_cast<std::uint8_t>(data.at(7))),
                              length, "sheet name");
            } else {
                RequireInside(7 + static_cast<std::uint8_t>(data.at(6)), length, "sheet name");
            }
            break;
        case kLabel:
        case kRichLabel:
            if (biff8) {
                RequireInside(9 + TextBytes(U16(data, 6), static_cast<std::uint8_t>(data.at(8))),
                              length, "cell text");
            } else {
                RequireInside(8 + U16(data, 6), length, "cell text");
            }
            break;
        case kFormat:
            if (biff8) {
                // 20 two-byte characters need 5 + 40 = 45 bytes.
                RequireInside(5 + TextBytes(U16(data, 2), static_cast<std::uint8_t>(data.at(4))),
                              length, "number format");
            } else {
                RequireInside(3 + static_cast<std::uint8_t>(data.at(2)), length, "number format");
            }
            break;
        default:
            break;
    }
}

bool AllZero(std::string_view bytes) {
    return bytes.find_first_not_of('\0') == std::string_view::npos;
}

// Every record inside the stream, starting with BOF; the texts the reader converts inside their
// records; trailing zero padding allowed.
void CheckBiff(std::string_view stream) {
    if (stream.size() < 4 || U16(stream, 0) != kBof)
        Refuse("the workbook stream does not start with a BOF record");
    bool biff8 = false;
    SharedStrings strings;
    bool inStrings = false;
    for (std::size_t at = 0; at < stream.size();) {
        if (stream.size() - at < 4) {
            if (!AllZero(stream.substr(at))) Refuse("a record header is cut off");
            break;
        }
        const std::uint16_t type = U16(stream, at);
        const std::uint16_t length = U16(stream, at + 2);
        // A zero header counts as padding when nothing but zeros follows; otherwise it is taken as
        // an empty record.
        if (type == 0 && length == 0 && AllZero(stream.substr(at))) break;
        if (length > kMaxRecordBytes || at + 4 + length > stream.size())
            Refuse("a record runs past the end of the workbook stream");
        const std::string_view data = stream.substr(at + 4, length);
        try {
            // Set anew at each BOF, since the version decides how CheckRecord lays out the texts
            // that follow.
            if (type == kBof) biff8 = U16(data, 0) == kBiff8;
            if (type == kSharedStrings) {
                // Starting afresh keeps the parts of an earlier table out of this one.
                strings = SharedStrings();
                strings.Add(data);
                inStrings = true;
            } else if (type == kContinue && inStrings) {
                strings.Add(data);
            } else {
                // The first record that is neither SST nor CONTINUE closes the table, which can be
                // checked only once its parts are together.
                if (inStrings) strings.Check();
                inStrings = false;
                CheckRecord(type, data, biff8);
            }
        } catch (const std::out_of_range&) {
            Refuse("a record is too short for its contents");
        }
        at += 4 + length;
    }
    // Covers a stream that ends while the table is still being collected.
    if (inStrings) strings.Check();
}

}  // namespace

std::string RequireSoundXls(const std::string& path, std::string_view bytes) {
    try {
        std::string workbook = CompoundFile(bytes).WorkbookStream();
        // An empty stream counts as no workbook. This WorkbookError is not a Fault, so the handler
        // below leaves it alone.
        if (workbook.empty()) throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path);
        CheckBiff(workbook);
        return workbook;
    } catch (const Fault& fault) {
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path, fault.what);
    }
}

}  // namespace platform::office
