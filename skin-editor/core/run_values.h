#pragma once
// The skin editor's run values that need no window: the skins folder with the open skin's
// folder, the caption strip, and the editor-wide re-entrancy flags.

#include <string>
#include <string_view>

namespace skin_editor::core {

// The skins folder (`FSkinPath`) always ends in a separator; `SkinDir` follows it.
class SkinPaths {
public:
    // Stores the folder with a trailing "/" (a trailing "\" becomes "/"); empty stays empty.
    void setSkinPath(std::string_view path);
    void setCurrentSkinName(std::string_view name);

    const std::string& skinPath() const { return m_skinPath; }
    const std::string& currentSkinName() const { return m_skinName; }
    // `FSkinPath` + `CurrentSkinName` + "/".
    const std::string& skinDir() const { return m_skinDir; }

private:
    void recompute() { m_skinDir = m_skinPath + m_skinName + "/"; }
    std::string m_skinPath;
    std::string m_skinName;
    std::string m_skinDir = "/";
};

// " / " + skin, followed by " / " + section when a section is selected.
std::string captionStripText(std::string_view skinName, std::string_view section);

// Process-wide while the editor runs; all false at start.
struct RunFlags {
    bool Updating = false;     // a property moves between editor and document
    bool Opening = false;      // a skin is being opened or re-read
    bool Closing = false;      // the current skin is being closed
    bool CreatingSkin = false; // a new skin is being created: no refresh
};
RunFlags& runFlags();

// Sets one flag for a scope and puts back what it was.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace skin_editor::core
