// Renders the skin editor's main window with the undo history list open after a few edits
// through the real section pages (a colour, the percent sliders, the outer effect mode, a
// save, "Set for all buttons sections", one step undone), in both themes, into PNGs for the
// docs.
//   QT_QPA_PLATFORM=offscreen tessarine-undo-shots SKIN_FOLDER SECTIONS.INI OUTDIR

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_editors.h"
#include "skin-editor/core/ui/section_pages.h"

using namespace skin_editor::ui;
namespace fs = std::filesystem;

namespace {

void complain(const QString& text) { std::fprintf(stderr, "tessarine-undo-shots: %s\n", qPrintable(text)); }

// Nothing is asked while shooting; messages go to standard error.
class SilentQuestions : public skin_editor::files::SkinQuestions {
public:
    skin_editor::files::Answer askSaveChanges() override { return skin_editor::files::Answer::No; }
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return {}; }
    std::optional<fs::path> chooseSaveFile(const std::string&, const fs::path&, const std::string&) override { return {}; }
    std::optional<skin_editor::files::PackedSkinChoice> chooseSkinFromPacked(const fs::path&) override { return {}; }
    std::optional<skin_editor::files::MainColours> chooseMainColours() override { return {}; }
    void showError(const std::string& text) override { complain(QString::fromStdString(text)); }
};

bool shoot(const fs::path& programDir, const fs::path& catalogue, const QString& file) {
    MainFormServices services;
    services.programDir = programDir;
    services.catalogueFile = catalogue;
    services.questions = std::make_unique<SilentQuestions>();
    TMainForm window(std::move(services));
    window.resize(1180, 660);
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
    if (!window.document()) {
        complain("the skin did not open");
        return false;
    }
    SectionPages& pages = window.sectionPages();
    auto* colour = window.findChild<ColorBox*>("ColorBoxBg");
    auto* gradient = window.findChild<QSlider*>("TrackBarGradPercent");
    auto* shift = window.findChild<CheckGroupBox*>("CheckGroupShiftClick");
    if (!colour || !gradient || !shift || !pages.BtnShiftAll) {
        complain("an editor is missing");
        return false;
    }
    window.sPageControl3->setCurrentWidget(window.TabSheetBG);
    colour->startPick();
    colour->tryColour(0xC0E0FF);
    colour->finishPick(true, 0xB0D8FF);
    window.history().seal();
    gradient->setValue(70); // the texture share follows: one step
    window.sPageControl3->setCurrentWidget(window.TabSheetOuter);
    pages.RadioOuterMode[3]->click();
    window.ActionSave->trigger();
    window.sPageControl3->setCurrentWidget(window.TabSheetBorders);
    shift->check()->click();
    pages.BtnShiftAll->click();
    window.ActionUndo->trigger(); // "Set for all buttons sections" waits to be redone
    window.ActionHistory->trigger(); // Edit > Undo history
    window.DockHistory->setMinimumWidth(300);
    QApplication::processEvents();
    QApplication::processEvents();
    if (!window.grab().save(file)) {
        complain("cannot write " + file);
        return false;
    }
    window.SkinChanged(false); // nothing to save at the end of the shot
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        complain("usage: tessarine-undo-shots SKIN_FOLDER SECTIONS.INI OUTDIR");
        return 2;
    }
    const fs::path skin = fs::absolute(argv[1]);
    const fs::path catalogue = fs::absolute(argv[2]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir temp;
    if (!temp.isValid() || !QDir().mkpath(out)) {
        complain("cannot make the working folders");
        return 1;
    }
    const fs::path programDir = temp.path().toStdString();
    bool ok = true;
    for (const bool dark : {false, true}) {
        // A fresh copy each time: the first shot saved its edits.
        std::error_code error;
        fs::remove_all(programDir / "Skins", error);
        fs::create_directories(programDir / "Skins", error);
        fs::copy(skin, programDir / "Skins" / skin.filename(), fs::copy_options::recursive, error);
        if (error) {
            complain(QString("cannot copy %1: %2").arg(argv[1], QString::fromStdString(error.message())));
            return 1;
        }
        std::ofstream(programDir / "Tessarine.ini")
            << "[Options]\nSkinsPath=" << (programDir / "Skins").string() << "\nAutoSaveChanges=0\nAppSkin="
            << (dark ? kDarkAppSkin : kLightAppSkin) << "\n[CurrentWork]\nSkinName=" << skin.filename().string()
            << "\nLastSection=BUTTON\nPageNumber=2\nLastSectPageNdx=1\n";
        const QString theme = dark ? "dark" : "light";
        ok = shoot(programDir, catalogue, QDir(out).filePath("tessarine-undo-history-" + theme + ".png")) && ok;
    }
    return ok ? 0 : 1;
}
