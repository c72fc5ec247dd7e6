#include "skin-format/packed_skin.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <unordered_map>
#include <system_error>
#include <zlib.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_io.h"
#include "common/printable.h"
#include "skin-format/skin_files.h"
#include "skin-format/text_encoding.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

// Deflate emits at most 258 bytes per two bits, so no stream inflates beyond 1032
// times its own length; a larger declared size cannot be true.
constexpr std::size_t kMaxDeflateRatio = 1032;
// Length, empty name, size, and the shortest zlib stream (header, empty block, check).
constexpr std::size_t kMinEntryBytes = 4 + 4 + 8;
// Entries are inflated this much at a time; memory grows only with the real output, so a
// lying size costs no more than the truth.
constexpr std::size_t kChunk = 256 * 1024;

const std::string kOptionsName = "OPTIONS.DAT";

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void appendU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Names and paths quoted in messages: entry names may carry any bytes.
std::string inQuotes(std::string_view text) { return "\"" + common::printable(text) + "\""; }

bool hasMagic(std::string_view packed) { return packed.substr(0, kPackedMagic.size()) == kPackedMagic; }

// Where the inflated bytes of one entry go: memory, a file, or nowhere.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    virtual std::string write(std::string_view chunk) = 0;
};

class DiscardSink final : public EntrySink {
public:
    std::string write(std::string_view) override { return {}; }
};

class MemorySink final : public EntrySink {
public:
    explicit MemorySink(std::string& out) : m_out(out) {}
    std::string write(std::string_view chunk) override {
        m_out.append(chunk);
        return {};
    }

private:
    std::string& m_out;
};

// Inflates the zlib stream at the start of `in`, which must give exactly `size` bytes,
// chunk by chunk into `sink`, so no entry needs its whole content in memory. `used`
// receives the stream's length, so the caller continues right after it.
std::string inflateEntry(std::string_view in, std::uint32_t size, EntrySink& sink, std::size_t& used) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return "zlib could not start inflating";
    struct Ender {
        z_stream& zs;
        ~Ender() { inflateEnd(&zs); }
    } ender{zs};

    std::string buffer(std::min<std::size_t>(std::size_t(size) + 1, kChunk), '\0');
    const auto* next = reinterpret_cast<const Bytef*>(in.data());
    std::size_t left = in.size();
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
            zs.next_in = const_cast<Bytef*>(next);
            zs.avail_in = chunk;
            next += chunk;
            left -= chunk;
        }
        // Room for one byte past the declared size tells a stream that ends there from
        // one that goes on.
        const std::size_t before = zs.total_out;
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = static_cast<uInt>(std::min<std::size_t>(buffer.size(), size - before + 1));
        const int ret = inflate(&zs, Z_NO_FLUSH);
        if (zs.total_out > size)
            return "its content inflates to more than the declared " + std::to_string(size) + " bytes";
        if (zs.total_out > before)
            if (std::string error = sink.write(std::string_view(buffer.data(), zs.total_out - before));
                !error.empty())
                return error;
        if (ret == Z_STREAM_END)
            break;
        if (ret == Z_OK)
            continue;
        if (ret == Z_BUF_ERROR && zs.avail_in == 0 && left == 0)
            return "the file ends inside its compressed content";
        if (ret == Z_BUF_ERROR)
            continue;
        return std::string("its compressed content is damaged") + (zs.msg ? std::string(" (") + zs.msg + ")" : "");
    }
    if (zs.total_out != size)
        return "its content inflates to " + std::to_string(zs.total_out) + " bytes, not the declared " +
               std::to_string(size);
    used = zs.total_in;
    return {};
}

std::string zlibStream(std::string_view content, std::string& out) {
    uLongf length = compressBound(static_cast<uLong>(content.size()));
    std::string stream(length, '\0');
    const int ret = compress2(reinterpret_cast<Bytef*>(stream.data()), &length,
                              reinterpret_cast<const Bytef*>(content.data()),
                              static_cast<uLong>(content.size()), kPackLevel);
    if (ret != Z_OK)
        return "zlib could not compress (error " + std::to_string(ret) + ")";
    stream.resize(length);
    out = std::move(stream);
    return {};
}

enum class PreviewState { Found, Absent, CutShort };

PreviewState findPreview(std::string_view packed, std::string& png) {
    std::size_t at = packed.find(kPreviewMarker);
    if (at == std::string_view::npos)
        return PreviewState::Absent;
    at += kPreviewMarker.size();
    if (packed.size() - at < 4)
        return PreviewState::CutShort;
    const std::uint32_t length = readU32(packed, at);
    at += 4;
    if (length > packed.size() - at)
        return PreviewState::CutShort;
    png.assign(packed.substr(at, length));
    return PreviewState::Found;
}

bool matchesPattern(std::string_view upperName, std::string_view pattern) {
    const std::string upperPattern = upperAscii(pattern);
    if (!upperPattern.empty() && upperPattern.front() == '*')
        return upperName.ends_with(std::string_view(upperPattern).substr(1));
    return upperName == upperPattern;
}

// An image is referenced when its upper-cased name occurs in some value as written.
bool isReferenced(const SkinDocument& skin, std::string_view upperName) {
    for (const auto& section : skin.ini().sections())
        for (const auto& line : section.lines)
            if (line.hasKey && line.value.find(upperName) != std::string::npos)
                return true;
    return false;
}

// A non-negative integer in decimal, "$" or "0x" hexadecimal; anything else counts as 0.
std::size_t parseCount(std::string_view text) {
    int base = 10;
    if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

std::string globalValue(const SkinDocument& skin, std::string_view key) {
    return skin.value("GLOBALINFO", key).value_or("");
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

// A file of the staging folder being written; messages name the file it will become.
class FileSink final : public EntrySink {
public:
    ~FileSink() override { closeFile(); }

    void open(const fs::path& path, const fs::path& shown) {
        closeFile();
        m_shown = shown;
        m_error.clear();
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (m_fd < 0)
            m_error = cannotWrite(errno);
    }
    std::string write(std::string_view chunk) override {
        while (m_error.empty() && !chunk.empty()) {
            const ssize_t n = ::write(m_fd, chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                m_error = cannotWrite(errno);
            else
                chunk.remove_prefix(static_cast<std::size_t>(n));
        }
        return m_error;
    }
    std::string finish() {
        if (m_fd >= 0 && ::close(m_fd) != 0 && m_error.empty())
            m_error = cannotWrite(errno);
        m_fd = -1;
        return m_error;
    }

private:
    std::string cannotWrite(int err) const {
        return "Cannot write " + inQuotes(m_shown.string()) + ": " + std::strerror(err);
    }
    void closeFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    fs::path m_shown;
    std::string m_error;
};

// The description goes to its file and is kept for the preview's name.
class TeeSink final : public EntrySink {
public:
    TeeSink(FileSink& file, std::string& copy) : m_file(file), m_copy(copy) {}
    bool toFile = true;
    std::string write(std::string_view chunk) override {
        m_copy.append(chunk);
        return toFile ? m_file.write(chunk) : std::string();
    }

private:
    FileSink& m_file;
    std::string& m_copy;
};

// The hidden folder beside the destination that an unpacking is written into; removed
// with what it holds unless it became the destination.
class StagingFolder {
public:
    fs::path path;

    ~StagingFolder() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    // A short name, so that entries with names of up to 255 bytes still fit inside it.
    // `dest` is what the message names: the folder being written.
    std::string create(const fs::path& parent, const fs::path& dest) {
        std::string name = (parent / ".uXXXXXX").string();
        if (!::mkdtemp(name.data()))
            return "Cannot write the folder " + inQuotes(dest.string()) + ": no working folder beside it: " +
                   std::strerror(errno);
        path = name;
        return {};
    }
    // Each file reaches the disk before it replaces anything, as a save does; only now,
    // so that damaged input costs no waiting.
    std::string syncFiles(const fs::path& dest, const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            const int fd = ::open((path / name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            const int err = fd < 0 ? errno : ::fsync(fd) != 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            if (err != 0)
                return "Cannot write " + inQuotes((dest / name).string()) + ": " + std::strerror(err);
        }
        return {};
    }
    // Everything of the old folder that no entry replaces goes along into the new one, as
    // hard links (copies where the file system has none), so that swapping the folders
    // loses nothing. An old file replaced by an entry of its name in other letter case
    // goes: a skin folder may hold only one spelling of a name.
    std::string keepOldFiles(const fs::path& dest, const std::vector<std::string>& names) const {
        std::unordered_map<std::string, bool> replaced;
        for (const std::string& name : names)
            replaced[upperAscii(name)] = true;
        std::error_code ec;
        for (fs::directory_iterator it(dest, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path old = it->path();
            const std::string name = old.filename().string();
            std::error_code statusError;
            if (replaced.contains(upperAscii(name))) {
                if (fs::is_directory(fs::symlink_status(old, statusError)))
                    return "Cannot write " + inQuotes(old.string()) + ": a folder of that name exists";
                continue;
            }
            using fs::copy_options;
            std::error_code copyError;
            fs::copy(old, path / name,
                     copy_options::recursive | copy_options::copy_symlinks | copy_options::create_hard_links,
                     copyError);
            if (copyError) {
                fs::remove_all(path / name, copyError);
                fs::copy(old, path / name, copy_options::recursive | copy_options::copy_symlinks, copyError);
                if (copyError)
                    return "Cannot keep " + inQuotes(old.string()) + " in the unpacked folder: " + copyError.message();
            }
        }
        if (ec)
            return "Cannot read the folder " + inQuotes(dest.string()) + ": " + ec.message();
        return {};
    }
    // The new folder takes the place of `dest` in one step (see common::replaceFolder), so
    // a failure at any point leaves the old folder whole.
    std::string moveInto(const fs::path& dest, const std::vector<std::string>& names) {
        std::error_code ec;
        const fs::file_status status = fs::status(dest, ec);
        const bool replacing = fs::exists(status);
        if (replacing && !fs::is_directory(status))
            return "Cannot create the folder " + inQuotes(dest.string()) + ": a file of that name exists";
        if (replacing)
            if (std::string error = keepOldFiles(dest, names); !error.empty())
                return error;
        if (std::string error = syncFiles(dest, names); !error.empty())
            return error;
        // The old folder's permissions, or the usual ones for a new folder, not mkdtemp's.
        struct stat old {};
        mode_t mode = 0;
        if (replacing && ::stat(dest.c_str(), &old) == 0) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0777 & ~mask;
        }
        if (::chmod(path.c_str(), mode) != 0)
            return "Cannot create the folder " + inQuotes(dest.string()) + ": " + std::strerror(errno);
        if (replacing) {
            if (std::string error = common::replaceFolder(path, dest); !error.empty())
                return error;
        } else if (::rename(path.c_str(), dest.c_str()) != 0) {
            return "Cannot create the folder " + inQuotes(dest.string()) + ": " + std::strerror(errno);
        }
        path.clear();
        return {};
    }
};

// Walks every entry of a packed skin, inflating each once into the sink `sinkFor`
// gives for its name and declared size; `done` hears each entry's packed length. `end`
// receives the offset after the last entry.
template <class SinkFor, class Done>
std::string walkEntries(std::string_view packed, std::string_view source, std::uint64_t limit,
                        SinkFor&& sinkFor, Done&& done, std::size_t& end) {
    if (!hasMagic(packed))
        return std::string(kNotPackedMessage);
    const std::string src(source);
    if (packed.size() < 8)
        return src + ": the file ends before the entry count";
    const std::uint32_t count = readU32(packed, 4);
    const std::size_t room = (packed.size() - 8) / kMinEntryBytes;
    if (count > room)
        return src + ": " + std::to_string(count) + " entries are declared, but " +
               std::to_string(packed.size()) + " bytes can hold at most " + std::to_string(room);
    if (count > kMaxEntryCount)
        return src + ": " + std::to_string(count) + " entries are declared, over the limit of " +
               std::to_string(kMaxEntryCount);

    std::size_t at = 8;
    std::uint64_t total = 0;
    // Each entry's file key and its number, to refuse two entries that unpack as one file:
    // which one a reader takes would differ from what the unpacked folder holds.
    std::unordered_map<std::string, std::pair<std::uint32_t, std::string>> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string entry = src + ": entry " + std::to_string(i + 1) + " of " + std::to_string(count);
        if (packed.size() - at < 4)
            return entry + ": the file ends before its name length";
        const std::uint32_t nameLength = readU32(packed, at);
        at += 4;
        if (nameLength > packed.size() - at)
            return entry + ": the file ends inside its name of " + std::to_string(nameLength) + " bytes";
        const std::string name = cp1252ToUtf8(packed.substr(at, nameLength));
        at += nameLength;
        const std::string named = entry + " (" + inQuotes(name) + ")";
        if (auto [first, added] = seen.try_emplace(entryFileKey(name), i + 1, name); !added)
            return named + ": it names the same file as entry " + std::to_string(first->second.first) + " (" +
                   inQuotes(first->second.second) + ")";
        if (packed.size() - at < 4)
            return named + ": the file ends before its size";
        const std::uint32_t size = readU32(packed, at);
        at += 4;
        const std::size_t left = packed.size() - at;
        if (size > kMaxEntrySize)
            return named + ": its declared size of " + std::to_string(size) + " bytes is over the limit of " +
                   std::to_string(kMaxEntrySize);
        if ((size + kMaxDeflateRatio - 1) / kMaxDeflateRatio > left)
            return named + ": its declared size of " + std::to_string(size) + " bytes is more than the " +
                   std::to_string(left) + " bytes left in the file can inflate to";
        total += size;
        if (total > limit)
            return named + ": the entries up to this one hold " + std::to_string(total) +
                   " bytes, over the limit of " + std::to_string(limit) + " bytes for a whole skin";
        std::size_t used = 0;
        if (std::string error = inflateEntry(packed.substr(at), size, sinkFor(name, size), used); !error.empty())
            return named + ": " + error;
        if (std::string error = done(used); !error.empty())
            return named + ": " + error;
        at += used;
    }
    end = at;
    return {};
}

} // namespace

TkvFileType fileTypeOf(std::string_view name) {
    const std::string upper = upperAscii(name);
    if (upper.ends_with(".BMP"))
        return ftBmp;
    if (upper.ends_with(".TTF") || upper.ends_with(".OTF"))
        return ftFont;
    return ftOther;
}

void TkvSkinConvertor::Clear() {
    Options.reset();
    Files.clear();
    FileCount = 0;
}

std::string readPackedEntries(std::string_view packed, std::string_view source, PackedEntries& out,
                              std::uint64_t inflatedLimit) {
    PackedEntries result;
    std::string content;
    MemorySink memory(content);
    auto sinkFor = [&](const std::string& name, std::uint32_t) -> EntrySink& {
        result.entries.push_back({name, {}, 0});
        content.clear();
        return memory;
    };
    auto done = [&](std::size_t packedSize) {
        result.entries.back().content = std::move(content);
        result.entries.back().packedSize = packedSize;
        return std::string();
    };
    if (std::string error = walkEntries(packed, source, inflatedLimit, sinkFor, done, result.end); !error.empty())
        return error;
    out = std::move(result);
    return {};
}

std::string readPackedSkin(std::string_view packed, std::string_view source, TkvSkinConvertor& skin) {
    PackedEntries parsed;
    if (std::string error = readPackedEntries(packed, source, parsed); !error.empty())
        return error;
    TkvSkinConvertor result;
    for (PackedEntry& entry : parsed.entries) {
        if (upperAscii(entry.name) == kOptionsName) {
            result.Options = std::move(entry.content);
            continue;
        }
        TkvFileItem item;
        item.FileType = fileTypeOf(entry.name);
        item.Name = std::move(entry.name);
        item.Stream = std::move(entry.content);
        result.Files.push_back(std::move(item));
    }
    // Counted from what was read, so a file without OPTIONS.DAT loses no entry.
    result.FileCount = static_cast<int>(result.Files.size());
    skin = std::move(result);
    return {};
}

std::string readPackedSkinFile(const fs::path& file, TkvSkinConvertor& skin) {
    std::string bytes;
    if (std::string error = common::readFile(file, bytes, kMaxInflatedTotal); !error.empty())
        return error;
    return readPackedSkin(bytes, file.string(), skin);
}

bool readPackedPreview(std::string_view packed, std::string& png) {
    std::string found;
    if (findPreview(packed, found) != PreviewState::Found)
        return false;
    png = std::move(found);
    return true;
}

bool readPackedPreviewFile(const fs::path& file, std::string& png) {
    std::string bytes;
    if (!common::readFile(file, bytes, kMaxInflatedTotal).empty())
        return false;
    return readPackedPreview(bytes, png);
}

void kvGetFiles(const fs::path& dirPath, std::string_view pattern, const SkinDocument& skin,
                std::string_view previewName, std::vector<std::string>& files) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !isRegularFile(it->path()))
            continue;
        std::string upper = upperAscii(name);
        if (matchesPattern(upper, pattern))
            names.push_back(std::move(upper));
    }
    // Directory order is arbitrary; sorting makes the packed file reproducible. Two
    // spellings of one name (possible only here) pack once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (std::string& upper : names) {
        if (upper == upperAscii(previewName))
            continue;
        const bool icon = upper.find("ICO_") != std::string::npos && upper.ends_with("PNG");
        if (upper == kOptionsName || icon || isReferenced(skin, upper))
            files.push_back(std::move(upper));
    }
}

std::vector<std::string> collectSkinFiles(const fs::path& dirPath, const SkinDocument& skin) {
    const std::string previewName = globalValue(skin, "PREVIEW");
    std::vector<std::string> files;
    for (std::string_view pattern : {"*.dat", "*.bmp", "*.png", "*.jpg"})
        kvGetFiles(dirPath, pattern, skin, previewName, files);

    const common::IniSection* global = skin.ini().findSection("GLOBALINFO", skin.match());
    // Each font needs a line of its own, which bounds a silly FontCount.
    const std::size_t fontCount =
        std::min(parseCount(globalValue(skin, "FontCount")), global ? global->lines.size() : 0);
    for (std::size_t i = 0; i < fontCount; ++i) {
        const std::string font = globalValue(skin, "FontFile" + std::to_string(i));
        if (!font.empty())
            files.push_back(font);
    }
    return files;
}

std::string buildPackedSkin(const fs::path& dirPath, const std::vector<std::string>& files,
                            std::string_view previewName, std::string& packed, int* entryCount) {
    // The file each key was packed from: a file named twice packs once, two files that
    // would unpack as one are refused, since readers refuse such a packed skin.
    std::unordered_map<std::string, std::pair<std::string, fs::path>> keys;
    enum class Admit { Pack, Again };
    auto admit = [&](const std::string& name, const fs::path& file, Admit& admitted) -> std::string {
        std::error_code ec;
        fs::path real = fs::canonical(file, ec);
        auto [it, added] = keys.try_emplace(entryFileKey(name), name, real);
        admitted = added ? Admit::Pack : Admit::Again;
        if (added || it->second.second == real)
            return {};
        return "Cannot pack the skin folder " + inQuotes(dirPath.string()) + ": " + inQuotes(it->second.first) +
               " and " + inQuotes(name) + " are two files that would unpack as one";
    };
    // The file of a name inside the folder, if it is a regular file; refused names stop it.
    auto locate = [&](std::string_view name, std::optional<fs::path>& path) {
        std::string error = findFileInsideSkin(dirPath, name, path);
        if (path && !isRegularFile(*path))
            path.reset();
        return error;
    };
    auto readEntry = [&](const fs::path& path, std::string& content) {
        if (std::string error = common::readFile(path, content, kMaxEntrySize); !error.empty())
            return error;
        if (content.size() > kMaxEntrySize)
            return inQuotes(path.string()) + " is too large to pack (over " + std::to_string(kMaxEntrySize) +
                   " bytes)";
        return std::string();
    };

    // The preview is placed last but claims its name first: an entry of its file is left
    // out, as the unpacker writes the picture under that name.
    std::optional<fs::path> previewPath;
    if (!previewName.empty()) {
        Admit admitted = Admit::Pack;
        if (std::string error = locate(previewName, previewPath); !error.empty())
            return error;
        if (previewPath)
            if (std::string error = admit(std::string(previewName), *previewPath, admitted); !error.empty())
                return error;
    }

    std::string out(kPackedMagic);
    appendU32(out, 0);
    std::uint32_t count = 0;
    for (const std::string& name : files) {
        std::optional<fs::path> path;
        if (std::string error = locate(name, path); !error.empty())
            return error;
        if (!path)
            continue;
        Admit admitted = Admit::Pack;
        if (std::string error = admit(name, *path, admitted); !error.empty())
            return error;
        if (admitted == Admit::Again)
            continue;
        std::string content;
        if (std::string error = readEntry(*path, content); !error.empty())
            return error;
        bool lossless = true;
        const std::string stored = utf8ToCp1252(name, &lossless);
        if (!lossless)
            return inQuotes(path->string()) + ": the name " + inQuotes(name) + " cannot be written in Windows-1252";
        std::string stream;
        if (std::string error = zlibStream(content, stream); !error.empty())
            return inQuotes(path->string()) + ": " + error;
        appendU32(out, static_cast<std::uint32_t>(stored.size()));
        out += stored;
        appendU32(out, static_cast<std::uint32_t>(content.size()));
        out += stream;
        ++count;
    }
    std::string countBytes;
    appendU32(countBytes, count);
    out.replace(kPackedMagic.size(), 4, countBytes);

    if (previewPath) {
        std::string png;
        if (std::string error = readEntry(*previewPath, png); !error.empty())
            return error;
        out += kPreviewMarker;
        appendU32(out, static_cast<std::uint32_t>(png.size()));
        out += png;
    }
    packed = std::move(out);
    if (entryCount)
        *entryCount = static_cast<int>(count);
    return {};
}

std::string kvCompressFiles(const fs::path& dirPath, const std::vector<std::string>& files,
                            std::string_view previewName, const fs::path& fileName) {
    std::string packed;
    if (std::string error = buildPackedSkin(dirPath, files, previewName, packed); !error.empty())
        return error;
    return common::writeFileAtomically(fileName, packed);
}

std::string kvPackDir(const fs::path& dirPath, const SkinDocument& skin, const fs::path& fileName) {
    return kvCompressFiles(dirPath, collectSkinFiles(dirPath, skin), globalValue(skin, "PREVIEW"), fileName);
}

std::string kvPackDir(const fs::path& dirPath, const fs::path& fileName) {
    std::error_code ec;
    if (!fs::is_directory(dirPath, ec))
        return "Cannot read " + inQuotes(dirPath.string()) + ": not a folder";
    const std::optional<fs::path> options = findSkinFile(dirPath, "Options.dat");
    if (!options)
        return "Cannot read " + inQuotes(dirPath.string()) + ": it holds no Options.dat";
    std::string bytes;
    if (std::string error = common::readFile(*options, bytes); !error.empty())
        return error;
    return kvPackDir(dirPath, SkinDocument::fromBytes(bytes, common::NameMatch::IgnoreCase), fileName);
}

UnpackResult unpackSkin(std::string_view packed, std::string_view source, const fs::path& destDir,
                        const std::function<bool()>& beforeReplacing, std::uint64_t inflatedLimit) {
    UnpackResult result;
    if (!hasMagic(packed)) {
        result.error = std::string(source) + std::string(kNotPackedSuffix);
        return result;
    }
    // "out/" names the folder "out", not something inside it.
    fs::path dest = destDir.has_filename() ? destDir : destDir.parent_path();
    std::error_code ec;
    // A link to a folder unpacks into that folder, so the new one is made beside it.
    if (fs::is_symlink(fs::symlink_status(dest, ec)) && fs::is_directory(fs::status(dest, ec)))
        if (fs::path target = fs::canonical(dest, ec); !ec)
            dest = std::move(target);
    fs::path parent = dest.parent_path();
    if (parent.empty())
        parent = ".";
    fs::create_directories(parent, ec);
    if (ec) {
        result.error = "Cannot create the folder " + inQuotes(parent.string()) + ": " + ec.message();
        return result;
    }
    StagingFolder staging;
    if (std::string error = staging.create(parent, dest); !error.empty()) {
        result.error = std::move(error);
        return result;
    }

    std::vector<std::string> staged;
    FileSink file;
    DiscardSink discard;
    std::string options;
    bool optionsSeen = false;
    bool capturing = false;
    TeeSink tee(file, options);
    bool toFile = false;
    auto stage = [&](const std::string& name) -> EntrySink& {
        toFile = false;
        std::optional<std::string> safe = safeEntryFileName(name);
        if (!safe) {
            result.refused.push_back(name);
            return discard;
        }
        toFile = true;
        if (*safe != name)
            result.renamed.emplace_back(name, *safe);
        file.open(staging.path / *safe, dest / *safe);
        staged.push_back(std::move(*safe));
        return file;
    };
    auto sinkFor = [&](const std::string& name, std::uint32_t) -> EntrySink& {
        // The preview's name comes from the description, wherever it lies: packing puts
        // every .dat file first, and another one may sort before it.
        capturing = !optionsSeen && upperAscii(name) == kOptionsName;
        EntrySink& sink = stage(name);
        if (!capturing)
            return sink;
        optionsSeen = true;
        tee.toFile = toFile;
        return tee;
    };
    auto done = [&](std::size_t) { return toFile ? file.finish() : std::string(); };
    std::size_t end = 0;
    if (std::string error = walkEntries(packed, source, inflatedLimit, sinkFor, done, end); !error.empty()) {
        result.error = std::move(error);
        return result;
    }

    const std::string previewName =
        optionsSeen ? globalValue(SkinDocument::fromBytes(options, common::NameMatch::IgnoreCase), "PREVIEW") : "";
    if (!previewName.empty()) {
        std::string png;
        const PreviewState state = findPreview(packed, png);
        if (state == PreviewState::CutShort) {
            result.error = std::string(source) + ": the file ends inside its preview picture";
            return result;
        }
        if (state == PreviewState::Found) {
            // The description's name for it may be an entry's: one of the two would be lost.
            const std::string key = entryFileKey(previewName);
            for (const std::string& name : staged)
                if (upperAscii(name) == key) {
                    result.error = std::string(source) + ": the preview picture " + inQuotes(previewName) +
                                   " names the same file as the entry " + inQuotes(name);
                    return result;
                }
            EntrySink& sink = stage(previewName);
            std::string error = sink.write(png);
            if (toFile) {
                std::string finished = file.finish();
                if (error.empty())
                    error = std::move(finished);
            }
            if (!error.empty()) {
                result.error = std::move(error);
                return result;
            }
        }
    }

    if (beforeReplacing && !beforeReplacing()) {
        result.abandoned = true;
        return result;
    }
    if (std::string error = staging.moveInto(dest, staged); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    result.written = std::move(staged);
    return result;
}

UnpackResult unpackSkinFile(const fs::path& file, const fs::path& destDir) {
    std::string bytes;
    UnpackResult failed;
    if (failed.error = common::readFile(file, bytes, kMaxInflatedTotal); !failed.error.empty())
        return failed;
    return unpackSkin(bytes, file.string(), destDir);
}

std::string InternalSkins::ExtractByIndex(std::size_t Index, const fs::path& DestDir) const {
    if (Index >= skins.size())
        return std::string(kSkinMissingMessage);
    std::error_code ec;
    if (!fs::is_directory(DestDir, ec)) {
        fs::create_directory(DestDir, ec);
        if (!fs::is_directory(DestDir, ec)) {
            std::string dir = DestDir.string();
            if (dir.empty() || dir.back() != '/')
                dir += '/';
            return dir + std::string(kDirCreationErrorSuffix);
        }
    }
    const InternalSkin& skin = skins[Index];
    return common::writeFileAtomically(DestDir / (skin.name + " extracted.asz"), skin.packedData);
}

std::string InternalSkins::ExtractInternalSkin(std::string_view NameOfSkin, const fs::path& DestDir) const {
    bool found = false;
    std::string messages;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].name != NameOfSkin)
            continue;
        found = true;
        std::error_code ec;
        std::string message = fs::is_directory(DestDir, ec) ? ExtractByIndex(i, DestDir)
                                                             : std::string(kDirMissingMessage);
        if (!message.empty())
            messages += (messages.empty() ? "" : "\n") + message;
    }
    return found ? messages : std::string(kSkinMissingMessage);
}

} // namespace skin_format
