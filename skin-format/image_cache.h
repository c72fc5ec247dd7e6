#pragma once
// Decoded images a skin manager keeps across reloads of the same skin: the master image
// while its bytes stay the same, and the files masks name while those files are unchanged.

#include <map>
#include <memory>
#include <string>

#include "skin-format/masks.h"
#include "skin-format/packed_skin.h"

namespace skin_format {

// Where the files of the loaded skin are: its folder, and the packed content tried first.
struct SkinFileSource {
    const std::string& SkinPath;
    const TkvSkinConvertor* Packed = nullptr;
};

class ImageCache {
public:
    // The master image decoded from `bytes`; decoded again only when the bytes differ from
    // the last ones. A failed decode gives an empty master and its reason in `error`.
    void decodeMaster(const std::string& bytes, std::string& error);
    // Takes `decoded` as the master of `bytes` (a caller that decoded the same file already),
    // so decodeMaster of those bytes decodes nothing. Empty bytes are ignored.
    void adoptMaster(const std::string& bytes, const Bitmap32& decoded);
    // Nothing until decodeMaster ran.
    const std::shared_ptr<const MaskOwner>& master() const { return m_master; }

    // Hands `ctx` the files decoded before that are still unchanged; a cache of another
    // skin folder is dropped first.
    void fill(MaskLoadContext& ctx, const SkinFileSource& source);
    // Keeps the files `ctx` decoded; missing ones are looked for again next time.
    void store(const MaskLoadContext& ctx, const SkinFileSource& source);
    // A decoder that counts the files it decodes.
    ImageDecoder countingDecoder();
    // How many image files the counting decoder decoded since the cache was made.
    int decodedFiles() const { return m_decodedFiles; }

    void clear();

private:
    // The master made from `image` (alpha from the transparent colour), keyed by `bytes`.
    void keepMaster(const std::string& bytes, Bitmap32 image);

    struct CachedImage {
        std::string identity;
        std::shared_ptr<const Bitmap32> image;
    };

    std::shared_ptr<const MaskOwner> m_master;
    std::string m_masterDecodedFrom; // the bytes m_master was decoded from
    std::string m_cacheSkin;         // SkinPath the file cache belongs to
    std::map<std::string, CachedImage, std::less<>> m_files;
    int m_decodedFiles = 0;
};

} // namespace skin_format
