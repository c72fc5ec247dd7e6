#pragma once
// The skin editor's run values that need no window: the caption strip and the editor-wide
// re-entrancy flags. The skins folder is the workspace's (files::SkinWorkspace).

#include <string>
#include <string_view>

namespace skin_editor::core {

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
