/*
 * Undo and redo history for a SkinDocument, with readable names for its steps. Once attached, the
 * history is the document's recorder and receives each SectionChange. A change goes into the open
 * scope step while beginStep/endStep scopes are nested, or otherwise becomes a step of its own.
 * push drops changes that are no-ops, cuts off steps to redo, merges steps that share a merge id,
 * and forgets the oldest step past the limit. Undo and redo replay a step's changes, and any
 * failure puts the document back and empties the history. Listeners are notified after each
 * change.
 */
#include "skin-editor/core/edit_history.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "skin-editor/core/property_rows.h"

namespace skin_editor::core {

using skin_format::SectionChange;

// ---------------------------------------------------------------------------- names

namespace {

// Example: " Color: " becomes "Color".
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// Only a capitalised word is lowered: "Hot" becomes "hot", while "BG" stays as it is.
std::string lowerFirst(std::string text) {
    if (!text.empty() && text.size() > 1 && std::islower(static_cast<unsigned char>(text[1])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The names the issue and the help use: British spelling.
std::string british(std::string text) {
    // The search resumes after each replacement, so every occurrence is replaced: "Colors" becomes
    // "Colours".
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"Color", "Colour"}, {"color", "colour"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

// Keys whose row caption says too little on its own, and keys of no row.
struct NamedKey {
    std::string_view key;
    std::string_view label;
};
// Consulted before the row table, so these labels win over row captions.
constexpr auto kNamedKeys = std::to_array<NamedKey>({
    {"OUTERMODE", "Outer effect mode"},
    {"STATES", "States count"},
    {"BORDERWIDTH", "Border width"},
    {"BORDERRADIUS", "Border radius"},
    {"BORDERCOLOR0", "Normal border colour"},
    {"BORDERCOLOR1", "Active border colour"},
    {"BORDERCOLOR2", "Pressed border colour"},
    {"OUTOPACITY", "Outer effect opacity"},
    {"OUTRADIUS", "Outer effect radius"},
    {"OUTBLUR", "Outer effect blur"},
    {"USESTATE2", "Use of the pressed state"},
    {"SHIFTCLICK", "Shift on click"},
    {"PARENTCLASS", "Parent section"},
    {"GLOW", "Glow images"},
});

std::string rowLabel(const PropertyRow& row) {
    const std::string_view caption = trimmed(row.caption);
    const std::string_view group = trimmed(row.group);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSides = {{
        {"L", "left"}, {"T", "top"}, {"R", "right"}, {"B", "bottom"},
        {"Left", "left"}, {"Top", "top"}, {"Right", "right"}, {"Bottom", "bottom"}}};
    std::string label;
    if (caption.empty()) {
        label = group.empty() ? std::string(row.key) : std::string(group);
        if (!group.empty() && row.kind == etTrackBar && !row.extras.partner.empty())
            label += " share";
    } else if (!group.empty()) {
        // Example: group "Colors" with caption "Left" gives "Outer effect colour left". Group
        // "Border" with caption "Color" gives "Border color", which british turns into "Border
        // colour".
        std::string base = group == "Colors" ? "Outer effect colour" : group == "Size" ? "Outer effect size"
                                                                                        : std::string(group);
        const auto side = std::find_if(kSides.begin(), kSides.end(), [&](const auto& s) { return s.first == caption; });
        if (side != kSides.end())
            label = base + " " + std::string(side->second);
        else if (caption == "Color" || caption == "Size")
            label = base + " " + lowerFirst(std::string(caption));
        else
            label = std::string(caption);
    } else {
        label = std::string(caption);
    }
    // Hot-state rows are prefixed with "Hot ", and pressed-state rows with "Pressed ". USESTATE2
    // is excluded because its own label already names the pressed state.
    if (row.page == pages::Active)
        label = "Hot " + lowerFirst(label);
    else if (row.page == pages::Pressed && row.key != "USESTATE2")
        label = "Pressed " + lowerFirst(label);
    return british(std::move(label));
}

} // namespace

std::string keyLabel(std::string_view key) {
    // A '*' splits the key into its base and a percent suffix: "GLOW*50" gives "Glow images
    // (50%)".
    const std::size_t star = key.find('*');
    const std::string_view base = key.substr(0, star);
    std::string label;
    if (const auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(), [&](const NamedKey& k) { return k.key == base; });
        named != kNamedKeys.end()) {
        label = std::string(named->label);
    } else {
        const std::span<const PropertyRow> rows = sectionRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PropertyRow& r) { return r.key == base; });
        // An unknown key is named after itself.
        label = row != rows.end() ? rowLabel(*row) : std::string(base);
    }
    if (star != std::string_view::npos)
        label += " (" + std::string(key.substr(star + 1)) + "%)";
    return label;
}

std::string keyStepName(std::string_view section, std::string_view key) {
    return keyLabel(key) + " of " + std::string(section);
}

std::string clearStepName(std::string_view section, std::string_view key) {
    // Example: "GLOW" in "BUTTON" gives "Clear glow images of BUTTON".
    return "Clear " + lowerFirst(keyLabel(key)) + " of " + std::string(section);
}

std::string stepNameOf(const SectionChange& change) {
    const std::string section = change.section;
    switch (change.kind) {
    case SectionChange::Kind::SetKey:
    case SectionChange::Kind::RemoveKey: return keyStepName(change.section, change.key);
    case SectionChange::Kind::AddSection: return "Add section " + section;
    case SectionChange::Kind::RenameSection: return "Rename section " + section + " to " + change.key;
    case SectionChange::Kind::ClearSection: return "Clear section " + section;
    case SectionChange::Kind::EraseSection: return "Delete section " + section;
    case SectionChange::Kind::ReplaceSection: return "Edit text of " + section;
    }
    // Reached only with a kind outside the enumeration.
    return section;
}

// ---------------------------------------------------------------------------- steps

namespace {

// Compares the section's state before and after the change, including whether it existed at all.
bool isIdentity(const SectionChange& change) { return change.before == change.after; }

// Appends a change, folding it into the one before when both touch the same section in a row.
void append(std::vector<SectionChange>& changes, SectionChange change) {
    if (!changes.empty()) {
        SectionChange& last = changes.back();
        // The changes fold when they touch the same section index, the last change leaves a
        // section, and the new change finds one. The earlier before is kept and the later after is
        // taken. If the section is added then erased, neither exists, and the pair vanishes.
        if (last.index == change.index && last.after && change.before) {
            last.after = std::move(change.after);
            if (!last.before && !last.after)
                changes.pop_back();
            return;
        }
    }
    changes.push_back(std::move(change));
}

void dropIdentities(std::vector<SectionChange>& changes) { std::erase_if(changes, isIdentity); }

// Only key changes get a merge id, so section-level steps never join another step.
std::string mergeIdOf(const SectionChange& change) {
    if (change.kind == SectionChange::Kind::SetKey || change.kind == SectionChange::Kind::RemoveKey)
        return skin_format::keyMergeId(change.section, change.key);
    return {};
}

} // namespace

bool EditHistory::Step::changesSectionList() const {
    return std::any_of(changes.begin(), changes.end(), [](const SectionChange& c) {
        // True for any change that adds, erases or renames a section.
        return !c.before || !c.after || c.before->name != c.after->name;
    });
}

EditHistory::~EditHistory() {
    // Another history may have taken the recorder since; that one is left attached.
    if (m_doc && m_doc->recorder() == this)
        m_doc->setRecorder(nullptr);
}

void EditHistory::attach(skin_format::SkinDocument* doc, bool saved) {
    if (m_doc && m_doc->recorder() == this)
        m_doc->setRecorder(nullptr);
    m_doc = doc;
    if (m_doc)
        m_doc->setRecorder(this);
    // A new document starts a fresh history.
    clear(saved);
}

void EditHistory::clear(bool saved) {
    m_steps.clear();
    m_index = 0;
    // A saved history starts with its saved point at index 0, before any step.
    m_saved = saved ? std::optional<int>(0) : std::nullopt;
    m_sealed = false;
    if (m_open) { // a scope still open goes on recording into the emptied history
        m_open->changes.clear();
        m_open->firstSection.clear();
    }
    notify();
}

std::string EditHistory::undoName() const { return canUndo() ? m_steps[std::size_t(m_index - 1)].name : std::string(); }

std::string EditHistory::redoName() const { return canRedo() ? m_steps[std::size_t(m_index)].name : std::string(); }

// Undo reverts the changes last to first; redo reapplies them first to last. On a failure, the
// changes already done are put back in reverse. Example: with 3 changes being undone and a failure
// at changes[0], changes[1] and then changes[2] are reapplied.
bool EditHistory::apply(const Step& step, bool undo) {
    const std::vector<SectionChange>& changes = step.changes;
    const std::size_t n = changes.size();
    for (std::size_t done = 0; done < n; ++done) {
        const SectionChange& change = undo ? changes[n - 1 - done] : changes[done];
        if (undo ? m_doc->revert(change) : m_doc->reapply(change))
            continue;
        // The document was changed behind the history: what was done is put back as it was.
        for (std::size_t k = done; k-- > 0;) {
            const SectionChange& back = undo ? changes[n - 1 - k] : changes[k];
            undo ? m_doc->reapply(back) : m_doc->revert(back);
        }
        return false;
    }
    return true;
}

const EditHistory::Step* EditHistory::undo() {
    // Refused while a scope is open, since the scope is still recording into the history.
    if (!canUndo() || inStep())
        return nullptr;
    if (!apply(m_steps[std::size_t(m_index - 1)], true)) {
        // The document is back as it was before the attempt, but the history no longer matches it,
        // so it is emptied.
        clear(false);
        return nullptr;
    }
    --m_index;
    // Sealed, so the next edit does not merge into the step now at the top.
    m_sealed = true;
    notify();
    return &m_steps[std::size_t(m_index)];
}

const EditHistory::Step* EditHistory::redo() {
    if (!canRedo() || inStep())
        return nullptr;
    if (!apply(m_steps[std::size_t(m_index)], false)) {
        clear(false);
        return nullptr;
    }
    ++m_index;
    m_sealed = true;
    notify();
    return &m_steps[std::size_t(m_index - 1)];
}

// Stops at the first undo or redo that fails. Returns the last step applied, or null if none was.
const EditHistory::Step* EditHistory::setIndex(int target) {
    target = std::clamp(target, 0, count());
    const Step* last = nullptr;
    while (m_index > target)
        if (const Step* step = undo())
            last = step;
        else
            return last;
    while (m_index < target)
        if (const Step* step = redo())
            last = step;
        else
            return last;
    return last;
}

void EditHistory::markSaved() {
    // Saved inside a scope (a refresh that autosaves): what the scope wrote so far is a
    // step of its own, so the saved state is one the history can stand at.
    if (m_depth > 0 && m_open && !m_open->changes.empty()) {
        Step done = std::move(*m_open);
        // The scope goes on under the same name, merge id and place, starting empty.
        m_open = Step{done.name, done.mergeId, done.place, {}, {}};
        push(std::move(done));
    }
    // The next push cannot join at this point, so the saved state keeps its own step boundary.
    m_saved = m_index;
    m_sealed = true;
    notify();
}

void EditHistory::markNoneSaved() {
    m_saved.reset();
    notify();
}

void EditHistory::setLimit(int steps) {
    m_limit = std::max(1, steps);
    // Only steps done are forgotten: a step to redo needs the ones before it.
    while (count() > m_limit && m_index > 0) {
        m_steps.erase(m_steps.begin());
        --m_index;
        // The saved point moves with the steps. A saved point at 0, the state before the dropped
        // step, can no longer be reached and is forgotten.
        if (m_saved)
            m_saved = *m_saved > 0 ? std::optional<int>(*m_saved - 1) : std::nullopt;
    }
    notify();
}

void EditHistory::notify() {
    if (m_listener)
        m_listener();
}

// ---------------------------------------------------------------------------- recording

EditHistory::Step EditHistory::newStep(std::string name, std::string mergeId) const {
    // The place is taken when the step begins, before its changes are made.
    Step step;
    step.name = std::move(name);
    step.mergeId = std::move(mergeId);
    if (m_placeProvider)
        step.place = m_placeProvider();
    return step;
}

void EditHistory::record(SectionChange change) {
    if (m_depth > 0 && m_open) {
        // The step remembers the first section its scope touched.
        if (m_open->firstSection.empty())
            m_open->firstSection = change.section;
        append(m_open->changes, std::move(change));
        return;
    }
    // Outside a scope, each change is a step of its own, named after the change.
    Step step = newStep(stepNameOf(change), mergeIdOf(change));
    step.firstSection = change.section;
    step.changes.push_back(std::move(change));
    push(std::move(step));
}

void EditHistory::beginStep(std::string_view name, std::string_view mergeId) {
    // Only the outermost begin opens a step; the names of nested scopes are ignored.
    if (m_depth++ == 0)
        m_open = newStep(std::string(name), std::string(mergeId));
}

void EditHistory::endStep() {
    // An unmatched end is ignored, and inner ends only lower the depth.
    if (m_depth == 0 || --m_depth > 0 || !m_open)
        return;
    Step step = std::move(*m_open);
    m_open.reset();
    if (!step.changes.empty())
        push(std::move(step));
}

void EditHistory::push(Step step) {
    // A step that changes nothing in the end adds no entry.
    dropIdentities(step.changes);
    if (step.changes.empty())
        return;
    if (m_index < count()) {
        // A new step replaces the steps that could be redone. A saved point among them can no
        // longer be reached.
        m_steps.erase(m_steps.begin() + m_index, m_steps.end());
        if (m_saved && *m_saved > m_index)
            m_saved.reset();
    }
    // Joins only when the step has a merge id equal to the top step's, the top is not sealed, and
    // the top is not the saved point. Example: two edits of the same key in a row become one step.
    const bool joins = !m_sealed && !step.mergeId.empty() && m_index > 0 && m_saved != m_index &&
                       m_steps.back().mergeId == step.mergeId;
    if (joins) {
        Step& top = m_steps.back();
        for (SectionChange& change : step.changes)
            append(top.changes, std::move(change));
        dropIdentities(top.changes);
        // If the merged changes cancel out, the top step is dropped and the history stands where
        // it was before that step.
        if (top.changes.empty()) { // back where the step began
            m_steps.pop_back();
            --m_index;
            m_sealed = true;
        }
        notify();
        return;
    }
    m_steps.push_back(std::move(step));
    ++m_index;
    m_sealed = false;
    // Past the limit the oldest step is dropped, and the saved point shifts down with the indexes.
    if (count() > m_limit) {
        m_steps.erase(m_steps.begin());
        --m_index;
        if (m_saved)
            m_saved = *m_saved > 0 ? std::optional<int>(*m_saved - 1) : std::nullopt;
    }
    notify();
}

} // namespace skin_editor::core
