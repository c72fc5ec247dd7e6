#pragma once
// The undo history of the open skin: the recorder attached to its SkinDocument, so every
// change any writer makes through the document becomes an undoable step, whatever part of
// the editor made it.
//
// Steps:
// - Writes inside a skin_format::EditStep scope are one step with the scope's name
//   (`skin_format::EditStep step(doc, "Paste style");`, or with the history itself).
// - A write outside any scope is a step of its own, named after its key and section
//   ("Colour of BUTTON") or the section command ("Delete section BUTTON").
// - A step joins the step before it when both carry the same merge id (writes outside a
//   scope: section and key) and nothing came between: no undo or redo, no save, no seal().
//   A run of moves of one slider or the colours tried in a picker become one step; one that
//   ends where it began is no step at all.
// - Redo steps are dropped by a new step; the oldest steps beyond limit() are forgotten.
// The saved state is a place in the history: the document is unchanged exactly while the
// history stands there. Undo and redo change only the document, never a file.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_editor::core {

using skin_format::EditStep;

// Where the user was when a step began; the window fills it (empty without one).
struct StepPlace {
    std::string section; // the selected section
    std::string page;    // the window's own note of the page shown
};

// The name of a change made outside any scope: "Colour of BUTTON", "Add section BUTTON".
std::string stepNameOf(const skin_format::SectionChange& change);
// A key's name in step names: "Colour", "Hot text colour", "Texture (150%)"; the key itself
// when the editor has no name for it.
std::string keyLabel(std::string_view key);
// "<keyLabel> of <section>", and the name of clearing it: "Clear colour of BUTTON".
std::string keyStepName(std::string_view section, std::string_view key);
std::string clearStepName(std::string_view section, std::string_view key);

class EditHistory final : public skin_format::DocumentRecorder {
public:
    struct Step {
        std::string name;
        std::string mergeId;      // empty: joins no other step
        StepPlace place;          // where the user was at its first write
        std::string firstSection; // the section of its first change
        std::vector<skin_format::SectionChange> changes; // in the order they were made
        // A section was added, removed or renamed: the section tree must be rebuilt.
        bool changesSectionList() const;
    };

    EditHistory() = default;
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Records the writes of `doc` from now on (none: records nothing) and empties the
    // history; the document as it is now is the saved state when `saved`.
    void attach(skin_format::SkinDocument* doc, bool saved = true);
    skin_format::SkinDocument* document() const { return m_doc; }

    // Empties the history; the document as it is now is the saved state when `saved`, else
    // no state in the history is.
    void clear(bool saved = true);

    int count() const { return int(m_steps.size()); }
    // Steps [0, index()) are done, [index(), count()) can be redone.
    int index() const { return m_index; }
    const Step& step(int i) const { return m_steps[std::size_t(i)]; }

    bool canUndo() const { return m_doc && m_index > 0; }
    bool canRedo() const { return m_doc && m_index < count(); }
    // The names of the step undo or redo would take, empty when none.
    std::string undoName() const;
    std::string redoName() const;
    // Take back the last step done, or make the next one again. The step, or null when
    // there was none or the document no longer held what the history knew (the history is
    // then emptied and the document left as it was).
    const Step* undo();
    const Step* redo();
    // Undoes or redoes until index() is `target`; the last step passed, null when none.
    const Step* setIndex(int target);

    // The document as it is now is the saved state.
    void markSaved();
    // No state in the history is the saved one (the file was written from another state).
    void markNoneSaved();
    bool isClean() const { return m_saved && *m_saved == m_index; }
    // The place of the saved state, nothing when no step leads there.
    std::optional<int> savedIndex() const { return m_saved; }

    // The next write starts a new step: the end of one slider drag or colour pick.
    void seal() { m_sealed = true; }
    // Inside an EditStep scope.
    bool inStep() const { return m_depth > 0; }

    // At most this many steps are kept (default 1000; at least 1).
    void setLimit(int steps);
    int limit() const { return m_limit; }

    // Called after every change of the history: a step added, joined or dropped, undo, redo,
    // the saved state moved, emptied.
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }
    // Asked for the user's place when a step begins.
    void setPlaceProvider(std::function<StepPlace()> provider) { m_placeProvider = std::move(provider); }

    // DocumentRecorder
    void record(skin_format::SectionChange change) override;
    void beginStep(std::string_view name, std::string_view mergeId) override;
    void endStep() override;

private:
    Step newStep(std::string name, std::string mergeId) const;
    void push(Step step);
    void notify();
    bool apply(const Step& step, bool undo);

    skin_format::SkinDocument* m_doc = nullptr;
    std::deque<Step> m_steps; // the oldest go from the front
    int m_index = 0;
    std::optional<int> m_saved = 0;
    bool m_sealed = false;
    int m_limit = 1000;
    int m_depth = 0;
    std::optional<Step> m_open; // the step of the outermost EditStep scope
    std::function<void()> m_listener;
    std::function<StepPlace()> m_placeProvider;
};

} // namespace skin_editor::core
