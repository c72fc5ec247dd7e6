/*
 * Loads the picture the region selector works on and prepares what its view draws.
 * loadRegionPicture checks that the name stays inside the skin folder, finds and reads the file,
 * then passes the bytes to regionPictureFromBytes. That function decodes the bytes, marks PNG and
 * JPEG names as external and tests for translucent pixels. A translucent picture also gets a
 * checkerboard copy for display, and renderZoomed paints any window of that view at an integer
 * zoom.
 */
#include "skin-editor/regions/region_picture.h"

#include <algorithm>
#include <cstring>

#include "common/file_io.h"
#include "skin-format/skin_files.h"
#include "skin-format/text_encoding.h"

namespace skin_editor::regions {

namespace {

// The rectangle is clipped to the picture first, so a mask rectangle that hangs off the edges is
// fine; right and bottom are exclusive. The scan stops at the first pixel whose top byte, used as
// alpha, is below 255.
bool anyTranslucent(const Bitmap32& picture, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture.width);
    bottom = std::min(bottom, picture.height);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = picture.row(y);
        for (int x = left; x < right; ++x)
            if ((row[x] >> 24) != 0xFF)
                return true;
    }
    return false;
}

} // namespace

bool RegionPicture::translucentIn(const skin_format::MaskRect& rect) const {
    // IsAlpha is tested first, so a picture without translucency is never scanned.
    return IsAlpha && anyTranslucent(picture, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

std::optional<std::string> fileNameInsideSkin(std::string_view name) {
    // Refuses an empty name, a leading separator, any colon (drive paths) and any NUL byte before
    // looking at the parts.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::size_t start = 0;
    // Walks every part between separators, empty ones included. Only a part equal to ".." is
    // refused, so "a/../b" fails but "a..b" passes. The last part sets start to size + 1, which
    // ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return std::nullopt;
        start = end + 1;
    }
    return std::string(name);
}

Bitmap32 overCheckerboard(const Bitmap32& picture) {
    Bitmap32 out(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* src = picture.row(y);
        std::uint32_t* dst = out.row(y);
        for (int x = 0; x < picture.width; ++x) {
            // The x/2 + y/2 parity flips every two pixels along each axis, giving 2 x 2 cells of
            // white (255) and silver (192).
            const std::uint32_t bg = ((x / 2 + y / 2) % 2 == 0) ? 255u : 192u;
            const std::uint32_t p = src[x];
            const std::uint32_t a = p >> 24;
            auto mix = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xFF;
                // An over-blend rounded to nearest. For example, channel 0 at alpha 128 over white
                // gives (0 + 255 * 127 + 127) / 255 = 127.
                return ((c * a + bg * (255 - a) + 127) / 255) << shift;
            };
            // The alpha byte is forced to 0xFF, so the view copy is opaque.
            dst[x] = 0xFF000000u | mix(16) | mix(8) | mix(0);
        }
    }
    return out;
}

PictureLoad regionPictureFromBytes(std::string_view bytes, std::string_view name, bool isMaster,
                                   std::string_view nameForMessages) {
    PictureLoad result;
    skin_format::ImageResult image =
        skin_format::decodeImage(bytes, nameForMessages.empty() ? name : nameForMessages);
    if (!image.ok()) {
        result.error = image.error;
        return result;
    }
    const std::string upper = skin_format::upperAscii(name);
    // The kind comes from a substring search of the upper-cased name, not from the decoder. A
    // master image is never JPEG, PNG or external.
    const bool jpeg = !isMaster && (upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos);
    const bool png = !isMaster && upper.find(".PNG") != std::string::npos;
    RegionPicture picture;
    picture.picture = std::move(image.bitmap);
    picture.IsExternal = jpeg || png;
    const Bitmap32& p = picture.picture;
    // A JPEG never counts as alpha. Otherwise the bitmap needs hasAlpha and at least one pixel
    // below 255, so a fully opaque 32-bit picture gets no checkerboard copy.
    picture.IsAlpha = !jpeg && p.hasAlpha && anyTranslucent(p, 0, 0, p.width, p.height);
    if (picture.IsAlpha)
        picture.viewCopy = overCheckerboard(p);
    result.picture = std::move(picture);
    return result;
}

PictureLoad loadRegionPicture(const std::filesystem::path& skinDir, std::string_view fileName,
                              std::string_view masterName) {
    // An empty fileName selects the master image, named by masterName.
    const bool isMaster = fileName.empty();
    const std::string_view name = isMaster ? masterName : fileName;
    PictureLoad result;
    const auto inside = fileNameInsideSkin(name);
    if (!inside) {
        // When both names are empty, the message reports the folder path itself as the missing
        // file.
        result.error = name.empty() ? (skinDir / "").string() + " file doesn`t found"
                                    : "\"" + std::string(name) + "\" is not a file of the skin folder " +
                                          skinDir.string();
        return result;
    }
    const auto file = skin_format::findSkinFile(skinDir, *inside);
    std::error_code ec;
    // The error_code overload keeps is_regular_file from throwing. A folder or an unreadable entry
    // is reported as not found.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        result.error = (skinDir / *inside).string() + " file doesn`t found";
        return result;
    }
    std::string bytes;
    // The read is capped at kMaxBinaryFileSize; a non-empty returned string is the failure text.
    if (std::string error = common::readFile(*file, bytes, common::kMaxBinaryFileSize); !error.empty()) {
        result.error = error;
        return result;
    }
    // The name inside the skin decides the picture kind, and the full path goes into messages.
    return regionPictureFromBytes(bytes, *inside, isMaster, file->string());
}

void renderZoomed(const Bitmap32& view, int scale, int left, int top, int width, int height, std::uint32_t* out,
                  int stride, std::uint32_t background) {
    if (width <= 0 || height <= 0)
        return;
    // A scale below 1 counts as 1, which keeps the divisions below from dividing by zero.
    scale = std::max(1, scale);
    const int zoomedWidth = view.width * scale;
    const int zoomedHeight = view.height * scale;
    // No source row can be -2 (they run from -1 up), and j > 0 is also required, so the first
    // output row is always drawn in full.
    int previousSourceRow = -2;
    for (int j = 0; j < height; ++j) {
        std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(j) * stride;
        const int zy = top + j;
        // Rows above or below the zoomed picture get -1 and are filled with the background. A run
        // of such rows is copied like any repeated row.
        const int sy = zy >= 0 && zy < zoomedHeight ? zy / scale : -1;
        if (sy == previousSourceRow && j > 0) {
            // Rows of one source row are copies of each other.
            std::memcpy(dst, dst - stride, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            continue;
        }
        previousSourceRow = sy;
        if (sy < 0) {
            std::fill(dst, dst + width, background);
            continue;
        }
        const std::uint32_t* src = view.row(sy);
        int i = 0;
        // Before the picture.
        while (i < width && left + i < 0)
            dst[i++] = background;
        while (i < width && left + i < zoomedWidth) {
            const int zx = left + i;
            // The alpha byte is forced opaque; a translucent picture was already blended into its
            // view copy.
            const std::uint32_t p = src[zx / scale] | 0xFF000000u;
            // The run is the rest of the current zoomed pixel, clipped to the output width. For
            // example, with scale 4 and zx 6 it is 4 - 2 = 2 pixels before the next source column.
            const int run = std::min(scale - zx % scale, width - i);
            std::fill(dst + i, dst + i + run, p);
            i += run;
        }
        // Pixels right of the picture get the background; this does nothing when the row is
        // already full.
        std::fill(dst + i, dst + width, background);
    }
}

} // namespace skin_editor::regions
