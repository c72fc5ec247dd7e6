// Renders the skin editor's main window with a skin open and a section selected, that
// section's pages (borders, the three states, the outer effect, the manual edit), the
// section import picker over a packed skin and the eight skin-wide tabs, in the light and
// the dark theme, into PNGs for the docs.
//   QT_QPA_PLATFORM=offscreen tessarine-screenshot SKIN_FOLDER SECTIONS.INI OUTDIR [SECTION]

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include "skin-editor/core/ui/global_pages.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/select_section_dialog.h"
#include "skin-format/packed_skin.h"

using namespace skin_editor::ui;
namespace fs = std::filesystem;

namespace {

// Nothing is asked while shooting; messages go to standard error.
class SilentQuestions : public skin_editor::files::SkinQuestions {
public:
    // Every question is declined: saving is refused, yes/no answers false, and each choice returns
    // nothing. As a result, no dialog can block an offscreen run.
    skin_editor::files::Answer askSaveChanges() override { return skin_editor::files::Answer::No; }
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return {}; }
    std::optional<fs::path> chooseSaveFile(const std::string&, const fs::path&, const std::string&) override { return {}; }
    std::optional<skin_editor::files::PackedSkinChoice> chooseSkinFromPacked(const fs::path&) override { return {}; }
    std::optional<skin_editor::files::MainColours> chooseMainColours() override { return {}; }
    void showError(const std::string& text) override { std::fprintf(stderr, "tessarine-screenshot: %s\n", text.c_str()); }
};

// One round of events is enough here because callers have already settled the window; a write
// failure is reported and returns false.
bool save(QWidget& widget, const QString& file) {
    QApplication::processEvents();
    if (widget.grab().save(file))
        return true;
    std::fprintf(stderr, "tessarine-screenshot: cannot write %s\n", qPrintable(file));
    return false;
}

// The picker over the packed skin `name` of `folder`, one section clicked.
bool shootPicker(QWidget& parent, const fs::path& folder, const std::string& name, const QString& file) {
    // The picker is a local parented to the main window and is destroyed when this returns.
    TFormSelectSection picker(&parent);
    if (!picker.loadSkin(folder.string(), name)) {
        std::fprintf(stderr, "tessarine-screenshot: cannot load %s\n", (folder / name).c_str());
        return false;
    }
    // BUTTON is preferred when the packed skin lists it; otherwise the first entry is used.
    const QList<QListWidgetItem*> found = picker.ListBox->findItems("BUTTON", Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? picker.ListBox->item(0) : found.front();
    picker.ListBox->setCurrentItem(item);
    // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to make the
    // picker react as it would to a real click.
    emit picker.ListBox->itemClicked(item);
    picker.show();
    return save(picker, file);
}

// The main form reads the Tessarine.ini that main wrote into programDir, so the skin, section and
// theme it opens with come from that file.
bool shoot(const fs::path& programDir, const fs::path& catalogue, const QString& out, bool dark,
           const std::string& packedName) {
    const QString theme = dark ? "dark" : "light";
    const QString file = QDir(out).filePath("tessarine-main-" + theme + ".png");
    MainFormServices services;
    services.programDir = programDir;
    services.catalogueFile = catalogue;
    services.questions = std::make_unique<SilentQuestions>();
    TMainForm window(std::move(services));
    window.resize(1000, 640);
    window.show();
    // Two rounds of events let the form open the skin from its settings and lay out before the
    // first grab.
    QApplication::processEvents();
    QApplication::processEvents();
    bool ok = save(window, file);
    // The section's pages, one picture each.
    const std::pair<QWidget*, const char*> pages[] = {{window.TabSheetBorders, "borders"},
                                                      {window.TabSheetNormal, "normal"},
                                                      {window.TabSheetActive, "active"},
                                                      {window.TabSheetPressed, "pressed"},
                                                      {window.TabSheetOuter, "outer"}};
    // The normal, active and pressed pages sit inside TabSheetBG's state tabs, so for those the
    // background sheet is selected first and then the state tab; borders and outer are selected
    // directly.
    for (const auto& [page, name] : pages) {
        const bool state = page == window.TabSheetNormal || page == window.TabSheetActive ||
                           page == window.TabSheetPressed;
        window.sPageControl3->setCurrentWidget(state ? window.TabSheetBG : page);
        if (state)
            window.PageControlStates->setCurrentWidget(page);
        // save is called before the && so every picture is still taken after a failure; ok && save
        // would skip the rest.
        ok = save(window, QDir(out).filePath(QString("tessarine-section-%1-%2.png").arg(name, theme))) && ok;
    }
    window.sPageControl3->setCurrentWidget(window.TabSheetDirect);
    ok = save(window, QDir(out).filePath("tessarine-manual-edit-" + theme + ".png")) && ok;
    ok = shootPicker(window, programDir / "Packed", packedName,
                     QDir(out).filePath("tessarine-import-section-" + theme + ".png")) && ok;
    // The skin-wide tabs.
    const char* const tabs[] = {"general-info", "palette", "title-bar", "glyphs",
                                "ext-borders", "outer-effects", "fonts", "additional"};
    window.PageControlMain->setCurrentWidget(window.PageControlGeneral);
    // The picture names follow the tab order of PageControlGeneral, so tabs[i] names the i-th tab.
    for (int i = 0; i < window.PageControlGeneral->count(); ++i) {
        window.PageControlGeneral->setCurrentIndex(i);
        // On the fonts tab, the first system font is checked and chosen as the main font only when
        // the list has any entries.
        if (QString(tabs[i]) == "fonts" && window.globalPages().ListBoxSysFonts->count() > 0) {
            // One favourite chosen as the main font, so the preview has something to draw.
            window.globalPages().ListBoxSysFonts->item(0)->setCheckState(Qt::Checked);
            window.globalPages().ComboMainFont->setCurrentIndex(0);
        }
        ok = save(window, QDir(out).filePath(QString("tessarine-global-%1-%2.png").arg(tabs[i], theme))) && ok;
    }
    if (dark)
        window.changeAppTheme(); // back to the light theme for the next shot
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tessarine-screenshot SKIN_FOLDER SECTIONS.INI OUTDIR [SECTION]\n");
        return 2;
    }
    // Absolute paths keep the skin and catalogue reachable once the form works from the temporary
    // program folder.
    const fs::path skin = fs::absolute(argv[1]);
    const fs::path catalogue = fs::absolute(argv[2]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    // Without a fourth argument, the BUTTON section is shown.
    const std::string section = argc > 4 ? argv[4] : "BUTTON";
    QTemporaryDir temp;
    // The temporary folder stands in for the program folder, with Skins, Packed and Tessarine.ini,
    // and is removed when main returns.
    const fs::path programDir = temp.path().toStdString();
    std::error_code error;
    fs::create_directories(programDir / "Skins", error);
    fs::copy(skin, programDir / "Skins" / skin.filename(), fs::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "tessarine-screenshot: cannot copy %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // The picker shows the other sample skin when it lies beside this one.
    const fs::path other = skin.parent_path() / (skin.filename() == "Nightfall" ? "Daylight" : "Nightfall");
    const fs::path packedSkin = fs::is_directory(other) ? other : skin;
    const std::string packedName = packedSkin.filename().string();
    fs::create_directories(programDir / "Packed", error);
    // kvPackDir reports failure as a non-empty message; on success the picker finds <name>.asz in
    // Packed.
    if (const std::string packError = skin_format::kvPackDir(packedSkin, programDir / "Packed" / (packedName + ".asz"));
        !packError.empty()) {
        std::fprintf(stderr, "tessarine-screenshot: %s\n", packError.c_str());
        return 1;
    }
    QDir().mkpath(out);
    bool ok = true;
    // Tessarine.ini is rewritten before each form is built, so AppSkin selects the light or dark
    // theme and the current-work keys reopen the same skin and section.
    for (const bool dark : {false, true}) {
        std::ofstream(programDir / "Tessarine.ini")
            << "[Options]\nSkinsPath=" << (programDir / "Skins").string() << "\nAppSkin="
            << (dark ? kDarkAppSkin : kLightAppSkin) << "\n[CurrentWork]\nSkinName=" << skin.filename().string()
            << "\nLastSection=" << section << "\nPageNumber=2\nLastSectPageNdx=1\n";
        // shoot is called before the && so the dark pass still runs after a failed light pass.
        ok = shoot(programDir, catalogue, out, dark, packedName) && ok;
    }
    return ok ? 0 : 1;
}
