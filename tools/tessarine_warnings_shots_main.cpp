// Renders the skin checker's warnings list over one skin folder in both themes into PNGs
// for the docs, with the slow-places search on; the skin's files are not changed.
//   QT_QPA_PLATFORM=offscreen tessarine-warnings-shots tests/data/checker/backgrounds/skin OUTDIR

#include <QApplication>
#include <QCheckBox>
#include <QDir>

#include <cstdio>
#include <filesystem>

#include "desktop/theme.h"
#include "skin-editor/checker/ui/optimize_form.h"
#include "skin-format/skin_manager.h"

namespace {

void complain(const QString& text) { std::fprintf(stderr, "tessarine-warnings-shots: %s\n", qPrintable(text)); }

// The skin as the editor's preview would hold it; clicks go nowhere.
class ShotHost : public skin_editor::checker::ui::OptimizeHost {
public:
    explicit ShotHost(const std::filesystem::path& folder) : m_name(folder.filename().string()) {
        m_manager.kvPreview = true;
        m_manager.setSkinDirectory(folder.parent_path().string() + "/");
        m_manager.setSkinName(m_name);
        m_manager.setActive(true);
    }
    bool loaded() { return m_manager.Active() && checkedSkin(); }

    const skin_format::TkvSkinData* checkedSkin() override { return m_manager.skinData(96); }
    skin_format::SkinDocument* checkedDocument() override {
        m_doc = m_manager.SkinCommonInfo().OptionsDat; // each run from the file's text
        return &m_doc;
    }
    std::string checkedSkinName() override { return m_name; }
    void checkerFixed() override {}
    void navigate(const skin_editor::checker::Navigation&) override {}
    void optimizeFormClosed() override {}

private:
    std::string m_name;
    skin_format::TsSkinManager m_manager;
    skin_format::SkinDocument m_doc;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        complain("usage: tessarine-warnings-shots SKIN_FOLDER OUTDIR");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
    const QString out = QString::fromLocal8Bit(argv[2]);
    ShotHost host(folder.has_filename() ? folder : folder.parent_path());
    if (!host.loaded()) {
        complain("cannot load the skin " + QString::fromStdString(folder.string()));
        return 1;
    }
    if (!QDir().mkpath(out)) {
        complain("cannot make " + out);
        return 1;
    }
    bool ok = true;
    for (bool dark : {false, true}) {
        desktop::applyTheme(app, dark);
        // No settings file: the window keeps its default place and size.
        skin_editor::checker::ui::TFormOptimize form(host, {}, nullptr);
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.resize(520, 330);
        form.CheckSlow->setChecked(true);
        form.show();
        QApplication::processEvents();
        QApplication::processEvents();
        const QString name = QString("tessarine-warnings") + (dark ? "-dark" : "-light") + ".png";
        if (!form.grab().save(QDir(out).filePath(name))) {
            complain("cannot write " + name + " in " + out);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
