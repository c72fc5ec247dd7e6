#pragma once
// What a font reader tells its caller: success, or the error text to show.

#include <string>

namespace font_editor::model {

struct ReadResult {
    bool ok = false;
    std::string errorText;

    static ReadResult success() { return {true, {}}; }
    static ReadResult failure(std::string text) { return {false, std::move(text)}; }
};

struct WriteResult {
    std::string error;   // empty when the file was written
    std::string warning; // set when the file was written but will misbehave on the device
    bool ok() const { return error.empty(); }
};

} // namespace font_editor::model
