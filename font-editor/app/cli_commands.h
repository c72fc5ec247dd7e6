#pragma once
// The commands of the font command-line tool, one source file each, and the helpers they share.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"
#include "font-editor/model/read_result.h"

namespace font_editor::app {

using Args = std::vector<std::string>; // args[0] is the command

// Prints "ferrow-cli: TEXT" and a line feed, bytes that are not UTF-8 replaced.
void say(std::ostream& err, const std::string& text);
// Prints "ferrow-cli: FILE: TEXT" and gives exit status 1.
int fail(std::ostream& err, const std::filesystem::path& file, const std::string& text);
// Prints the problem and a line pointing at --help and gives exit status 2.
int usage(std::ostream& err, const std::string& problem);
// The file's suffix in lower case, dot included: "X.H" gives ".h".
std::string lowerExtension(const std::filesystem::path& path);
// nullopt when `file` ends in .h (or .c when classicAllowed), else exit status 2 after saying so.
std::optional<int> refuseFontPath(const std::filesystem::path& file, bool classicAllowed, std::ostream& err);
// A number option: decimal digits or "0x"/"0X" and hexadecimal digits, no sign, nothing
// after; nullopt for anything else or above a billion.
std::optional<int> cliNumber(const std::string& text);
// The editor's font name check for a --name value: nullopt when the name is accepted, else
// exit status 1 after a message that names the value and what is wrong with it.
std::optional<int> refuseFontName(const std::string& name, const model::LanguageTexts& texts,
                                  std::ostream& err);
// Writes the store as a GFX header; prints a warning if any; exit status.
int writeHeader(const model::FontStore& store, const std::filesystem::path& output, std::ostream& err);

// import-font FONTFILE and import-family FAMILY (cli_import_font.cpp).
int runImportFont(const Args& args, const model::LanguageTexts& texts, std::ostream& out, std::ostream& err);
int runImportFamily(const Args& args, const model::LanguageTexts& texts, std::ostream& out, std::ostream& err);
// import-picture FILE (cli_import_picture.cpp).
int runImportPicture(const Args& args, const model::LanguageTexts& texts, std::ostream& out, std::ostream& err);
// preview FONT (cli_preview.cpp).
int runPreview(const Args& args, const model::LanguageTexts& texts, std::ostream& out, std::ostream& err);

} // namespace font_editor::app
