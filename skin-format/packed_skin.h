#pragma once
// Packed skin files (".asz"): a whole skin folder as zlib-compressed entries.
//
// Layout, all integers unsigned 32-bit little-endian: "VNzf", entry count N, then N
// entries {name length L, name (Windows-1252), size S, one zlib stream inflating to
// exactly S bytes}, then optionally "previewimg", a length P and P bytes of PNG.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_format {

inline constexpr std::string_view kPackedMagic = "VNzf";
inline constexpr std::string_view kPreviewMarker = "previewimg";
inline constexpr int kPackLevel = 7;
// No entry of a real skin comes near this; larger sizes are treated as damage.
inline constexpr std::uint32_t kMaxEntrySize = 256u * 1024 * 1024;
// The whole file's entries together: a skin of some hundred images stays far below it,
// and a load holds every entry in memory.
inline constexpr std::uint64_t kMaxInflatedTotal = 1ull << 30;
// Real skins hold some hundred files; each entry unpacked costs a file.
inline constexpr std::uint32_t kMaxEntryCount = 10000;

inline constexpr std::string_view kNotPackedMessage = "Loaded data is not a packed Vorin file";
inline constexpr std::string_view kNotPackedSuffix = " is not packed Vorin file";
inline constexpr std::string_view kDirCreationErrorSuffix = " directory creation error.";
inline constexpr std::string_view kDirMissingMessage = "Directory does not exists.";
inline constexpr std::string_view kSkinMissingMessage = "Skin does not exists.";

enum TkvFileType { ftBmp, ftFont, ftOther };

// By the extension of the upper-cased name: ".BMP" bitmap, ".TTF"/".OTF" font.
TkvFileType fileTypeOf(std::string_view name);

// One entry of a packed skin other than its description.
struct TkvFileItem {
    std::string Name; // as stored, converted to UTF-8
    TkvFileType FileType = ftOther;
    std::string Stream; // the inflated content
};

// A packed skin read into memory: the description and every other entry.
class TkvSkinConvertor {
public:
    std::optional<std::string> Options; // the inflated OPTIONS.DAT, nullopt when absent
    std::vector<TkvFileItem> Files;
    int FileCount = 0; // Files.size(): the entries other than OPTIONS.DAT

    void Clear();
};

// One entry exactly as the file holds it, for listing and unpacking.
struct PackedEntry {
    std::string name;           // converted to UTF-8
    std::string content;        // inflated, exactly the declared size
    std::size_t packedSize = 0; // bytes of its zlib stream
};

struct PackedEntries {
    std::vector<PackedEntry> entries;
    std::size_t end = 0; // offset right after the last entry's stream
};

// Parses every entry of a packed skin. `source` names the file (or built-in skin) in
// messages. Returns an empty text on success, else the error; `out` is untouched then.
// A wrong magic gives kNotPackedMessage as it stands. Entries declaring more than
// `inflatedLimit` bytes in all are refused, and so are two entries that would unpack as
// one file (entryFileKey), as the unpacker refuses them.
std::string readPackedEntries(std::string_view packed, std::string_view source, PackedEntries& out,
                              std::uint64_t inflatedLimit = kMaxInflatedTotal);

// Reads a packed skin into `skin` (replacing its content only on success). Returns an
// empty text on success, else the error.
std::string readPackedSkin(std::string_view packed, std::string_view source, TkvSkinConvertor& skin);
std::string readPackedSkinFile(const std::filesystem::path& file, TkvSkinConvertor& skin);

// The preview picture: the bytes after the first "previewimg" and its length. Returns
// false when there is none, or when its length runs past the end of the data.
bool readPackedPreview(std::string_view packed, std::string& png);
bool readPackedPreviewFile(const std::filesystem::path& file, std::string& png);

// Collects the names of one pattern ("*.dat", ...) of `dirPath` that belong in a packed
// skin, upper-cased and sorted, and appends them to `files`. `previewName` is the preview
// file name as the skin gives it.
void kvGetFiles(const std::filesystem::path& dirPath, std::string_view pattern,
                const SkinDocument& skin, std::string_view previewName,
                std::vector<std::string>& files);

// Every name to pack: the four patterns in order, then the embedded fonts as listed.
std::vector<std::string> collectSkinFiles(const std::filesystem::path& dirPath,
                                          const SkinDocument& skin);

// The bytes of a packed skin of `files`, names of files inside `dirPath`; files that do not
// exist are skipped, and a file named twice (in any letter case) is packed once. Names
// leading out of the folder (absolute, with "..", or through a link) and two files that
// would unpack as one are refused, naming the entries. The preview block is added when
// `previewName` names an existing file of the folder. Returns an empty text on success,
// else the error.
std::string buildPackedSkin(const std::filesystem::path& dirPath,
                            const std::vector<std::string>& files, std::string_view previewName,
                            std::string& packed, int* entryCount = nullptr);

// Writes the packed skin of `files` to `fileName`, atomically.
std::string kvCompressFiles(const std::filesystem::path& dirPath,
                            const std::vector<std::string>& files, std::string_view previewName,
                            const std::filesystem::path& fileName);

// Packs the skin folder `dirPath`, described by `skin`, into `fileName`.
std::string kvPackDir(const std::filesystem::path& dirPath, const SkinDocument& skin,
                      const std::filesystem::path& fileName);
// Packs the skin folder by its own Options.dat.
std::string kvPackDir(const std::filesystem::path& dirPath, const std::filesystem::path& fileName);

struct UnpackResult {
    std::string error;                // empty on success
    bool abandoned = false;           // the caller's check before replacing said no
    std::vector<std::string> written; // file names written into the folder, in order
    std::vector<std::string> refused; // entry names no safe file name could be made of
    // Entries written under another name than their own (stored name, file name): folders
    // and drives taken off, so that nothing lands outside the folder. Names as stored.
    std::vector<std::pair<std::string, std::string>> renamed;
    bool ok() const { return error.empty(); }
};

// Unpacks a packed skin into `destDir`, creating it when missing. Each entry is inflated
// once, straight into a file of a hidden folder beside `destDir`; only when every entry
// is written there does the folder take the place of `destDir`, so
// damaged input or a failed write changes nothing. An existing `destDir` is replaced as a
// whole (common::replaceFolder) by the new folder, which holds the entries and the old
// files no entry replaces. `beforeReplacing`, when given, is asked then; false abandons
// the unpacking. Every name is reduced to a file name inside `destDir` (see `renamed`);
// two entries of one file name, or the preview named as an entry, are refused.
UnpackResult unpackSkin(std::string_view packed, std::string_view source,
                        const std::filesystem::path& destDir,
                        const std::function<bool()>& beforeReplacing = {},
                        std::uint64_t inflatedLimit = kMaxInflatedTotal);
UnpackResult unpackSkinFile(const std::filesystem::path& file, const std::filesystem::path& destDir);

// A skin carried inside a program as packed bytes.
struct InternalSkin {
    std::string name;
    std::string packedData;
};

// The built-in skins of a program, in their order.
struct InternalSkins {
    std::vector<InternalSkin> skins;

    // Saves skin `Index` unchanged as DestDir/"<name> extracted.asz", creating DestDir
    // (one level) when missing. Returns an empty text on success, else the message.
    std::string ExtractByIndex(std::size_t Index, const std::filesystem::path& DestDir) const;
    // Saves every built-in skin named NameOfSkin into an existing DestDir.
    std::string ExtractInternalSkin(std::string_view NameOfSkin,
                                    const std::filesystem::path& DestDir) const;
};

} // namespace skin_format
