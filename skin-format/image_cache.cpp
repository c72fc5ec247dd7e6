/*
 * Keeps decoded images between loads of a skin so that unchanged ones are not decoded again. The
 * master image is held as a MaskOwner keyed by the exact bytes it came from; both decodeMaster and
 * adoptMaster end in keepMaster, which gives the transparent colour alpha. The per-file cache is
 * keyed by name and checked against an identity string from fileIdentity. Before masks load, fill
 * hands images that are still valid to the context; afterwards, store records what the load
 * decoded.
 */
#include "skin-format/image_cache.h"

#include <filesystem>

#include "skin-format/imaging.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_values.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

// What tells one version of a file from another: the bytes of a packed entry, the size and
// time of a folder file. Empty when the file is not there.
std::string fileIdentity(const std::string& name, const SkinFileSource& source) {
    if (source.Packed) {
        // The entry name is upper-cased before the comparison, so name matches only when it is
        // given in upper case.
        for (const TkvFileItem& item : source.Packed->Files)
            if (upperAscii(item.Name) == name)
                return "packed:" + std::to_string(item.Stream.size()) + ":" +
                       std::to_string(std::hash<std::string>{}(item.Stream));
    }
    auto path = findSkinFile(source.SkinPath, name);
    if (!path)
        return {};
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    if (ec)
        return {};
    const auto time = fs::last_write_time(*path, ec);
    if (ec)
        return {};
    // Path, size and write time together; a change in any of them drops the cached image.
    return "file:" + path->string() + ":" + std::to_string(size) + ":" +
           std::to_string(time.time_since_epoch().count());
}

} // namespace

void ImageCache::decodeMaster(const std::string& bytes, std::string& error) {
    // With the same bytes and an existing master nothing happens, and error is left untouched,
    // even after an earlier failed decode of these bytes.
    if (m_master && bytes == m_masterDecodedFrom)
        return;
    Bitmap32 image;
    if (!bytes.empty()) {
        ImageResult decoded = decodeImage(bytes, "MASTERBITMAP");
        if (decoded.ok())
            image = std::move(decoded.bitmap);
        else
            error = decoded.error;
    }
    // Empty or failed input still becomes the master, so master() is non-null after any call.
    keepMaster(bytes, std::move(image));
}

void ImageCache::adoptMaster(const std::string& bytes, const Bitmap32& decoded) {
    if (bytes.empty() || (m_master && bytes == m_masterDecodedFrom))
        return;
    keepMaster(bytes, decoded);
}

void ImageCache::keepMaster(const std::string& bytes, Bitmap32 image) {
    // Each call makes a new owner, so holders of the previous shared pointer keep the old image.
    auto owner = std::make_shared<MaskOwner>();
    owner->MasterBitmap = std::move(image);
    if (!owner->MasterBitmap.empty())
        applyMagentaAlpha(owner->MasterBitmap);
    m_master = std::move(owner);
    m_masterDecodedFrom = bytes;
}

void ImageCache::fill(MaskLoadContext& ctx, const SkinFileSource& source) {
    // The same names in another folder may be other files, so the whole file cache is dropped.
    if (m_cacheSkin != source.SkinPath) {
        m_files.clear();
        m_cacheSkin = source.SkinPath;
    }
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (fileIdentity(it->first, source) == it->second.identity) {
            // emplace leaves alone any entry that ctx already has for that name.
            ctx.decodedFiles.emplace(it->first, it->second.image);
            ++it;
        } else {
            it = m_files.erase(it);
        }
    }
}

void ImageCache::store(const MaskLoadContext& ctx, const SkinFileSource& source) {
    for (const auto& [name, image] : ctx.decodedFiles) {
        // Cached names already passed fill's check during this load; null images are not kept.
        if (!image || m_files.count(name))
            continue;
        std::string identity = fileIdentity(name, source);
        // An empty identity means the file cannot be found now, so nothing is cached for it.
        if (!identity.empty())
            m_files[name] = {std::move(identity), image};
    }
}

ImageDecoder ImageCache::countingDecoder() {
    // The lambda captures this, so the decoder must not be called after the cache is destroyed.
    return [this](std::string_view bytes, std::string_view name) {
        ++m_decodedFiles;
        return decodeImage(bytes, name);
    };
}

// m_decodedFiles is not reset, so the count keeps running from construction.
void ImageCache::clear() {
    m_master.reset();
    m_masterDecodedFrom.clear();
    m_files.clear();
    m_cacheSkin.clear();
}

} // namespace skin_format
