#pragma once
// The skin description file (Options.dat) held as an ordered INI document that
// remembers its encoding and writes back unchanged text for an unchanged document.
//
// Every change goes through the writes of SkinDocument (set or remove a key, add, rename,
// clear, erase a section, replace a section's lines). A document with a recorder attached
// (setRecorder) hands each change to it as the affected section before and after, so the
// skin editor's history can undo any writer's changes byte for byte; EditStep makes the
// writes of one user action one step.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/ini_document.h"
#include "skin-format/text_encoding.h"

namespace skin_format {

// One change of a document, kept as the whole section it touched: enough to put the text
// back byte for byte, comments and spacing included.
struct SectionChange {
    enum class Kind : std::uint8_t {
        SetKey,         // setValue
        RemoveKey,      // removeKey
        AddSection,     // addSection
        RenameSection,  // renameSection
        ClearSection,   // clearSection
        EraseSection,   // eraseSection
        ReplaceSection, // replaceSectionText
    };
    Kind kind = Kind::SetKey;
    std::string section; // the section written (its old name for a rename)
    std::string key;     // SetKey, RemoveKey: the key; RenameSection: the new name
    std::size_t index = 0; // the section's place in the section list
    std::optional<common::IniSection> before; // nothing: the change added the section at `index`
    std::optional<common::IniSection> after;  // nothing: the change removed the section from `index`
};

// What an implicit step of a key is merged by: section and key.
std::string keyMergeId(std::string_view section, std::string_view key);

// Hears every change of the documents it is attached to, and the steps that group them.
class DocumentRecorder {
public:
    virtual ~DocumentRecorder() = default;
    // Called after each write that changed the text.
    virtual void record(SectionChange change) = 0;
    // The writes until the matching endStep are one step named `name`. Steps nest; the
    // outermost names the step. A step with a non-empty `mergeId` may join the step before
    // it when that one has the same id (a run of moves of one slider).
    virtual void beginStep(std::string_view name, std::string_view mergeId) = 0;
    virtual void endStep() = 0;
};

class SkinDocument {
public:
    SkinDocument() = default;
    // A copy, a moved document or an assigned one has no recorder: it is another document.
    SkinDocument(const SkinDocument& other);
    SkinDocument(SkinDocument&& other) noexcept;
    SkinDocument& operator=(const SkinDocument& other);
    SkinDocument& operator=(SkinDocument&& other) noexcept;
    ~SkinDocument() = default;

    // The library reads names without regard to case; the skin editor exactly.
    static SkinDocument fromBytes(std::string_view bytes, common::NameMatch match);
    static SkinDocument fromText(std::string_view utf8, common::NameMatch match);

    common::NameMatch match() const { return m_match; }
    TextEncoding encoding() const { return m_encoding; }

    // Reading only: every change goes through the writes below.
    const common::IniDocument& ini() const { return m_ini; }

    bool hasSection(std::string_view section) const { return m_ini.findSection(section, m_match) != nullptr; }
    // The raw value of a key, nullopt when the section or key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        return m_ini.value(section, key, m_match);
    }

    // ---- The writes; each one that changes the text is handed to the recorder.
    // Replaces the first line with that key, or appends one; adds the section when absent.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line with that key from the first section of that name.
    bool removeKey(std::string_view section, std::string_view key);
    // Appends an empty section; false when there is one of that name.
    bool addSection(std::string_view section);
    // Renames the first section of that name, which keeps its place and lines; false when
    // there is none or another section already has the new name.
    bool renameSection(std::string_view from, std::string_view to);
    // Removes every line of the section, which keeps its place; false when there is none.
    bool clearSection(std::string_view section);
    // Removes the first section of that name with all its lines; false when there is none.
    bool eraseSection(std::string_view section);
    // The section's lines become those of `body` ("key=value" lines, comments and blank
    // lines as written); the section is appended when absent. False, and nothing changed,
    // when `body` holds a "[name]" line.
    bool replaceSectionText(std::string_view section, std::string_view body);

    // The recorder every write is handed to; none by default.
    void setRecorder(DocumentRecorder* recorder) { m_recorder = recorder; }
    DocumentRecorder* recorder() const { return m_recorder; }

    // Takes a recorded change back (undo) or makes it again (redo), without recording it.
    // False, and nothing changed, when the document does not hold what the change left
    // (for revert) or found (for reapply).
    bool revert(const SectionChange& change);
    bool reapply(const SectionChange& change);

    // The text as UTF-8, and as bytes in the encoding it was read in.
    std::string toText() const { return m_ini.toText(); }
    std::string toBytes() const { return encodeText(toText(), m_encoding); }

private:
    bool putBack(std::size_t index, const std::optional<common::IniSection>& now,
                 const std::optional<common::IniSection>& wanted);
    std::optional<std::size_t> indexOf(std::string_view section) const;

    common::IniDocument m_ini;
    common::NameMatch m_match = common::NameMatch::IgnoreCase;
    TextEncoding m_encoding = TextEncoding::Ascii;
    DocumentRecorder* m_recorder = nullptr;
};

// Makes every write to a document until the end of the scope one undoable step:
//     skin_format::EditStep step(doc, "Paste style");
// Nested steps join the outermost; a step that changed nothing leaves no trace. Without a
// recorder (a document nobody records, or a null document) it does nothing.
class EditStep {
public:
    EditStep(SkinDocument& doc, std::string_view name, std::string_view mergeId = {})
        : EditStep(doc.recorder(), name, mergeId) {}
    EditStep(SkinDocument* doc, std::string_view name, std::string_view mergeId = {})
        : EditStep(doc ? doc->recorder() : nullptr, name, mergeId) {}
    EditStep(DocumentRecorder& recorder, std::string_view name, std::string_view mergeId = {})
        : EditStep(&recorder, name, mergeId) {}
    EditStep(DocumentRecorder* recorder, std::string_view name, std::string_view mergeId = {})
        : m_recorder(recorder) {
        if (m_recorder)
            m_recorder->beginStep(name, mergeId);
    }
    ~EditStep() {
        if (m_recorder)
            m_recorder->endStep();
    }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    DocumentRecorder* m_recorder;
};

} // namespace skin_format
