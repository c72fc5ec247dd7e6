#pragma once
// Quirrel's gallery window: the standard controls, enabled and disabled, beside the skin's
// parts painted by the element painter and a sample form in the style's skinned frame,
// with the skin's name and density and a skin menu. The same window is the preview end of the editor's link.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "preview-link/preview_record.h"
#include "quirrel/gallery_parts.h"
#include "quirrel/quirrel_options.h"
#include "skin-controls/skin_style.h"
#include "skin-format/skin_manager.h"

class QFileSystemWatcher;
namespace skin_controls {
class SkinnedFrame;
}
class QLabel;
class QTimer;

namespace quirrel::ui {

// The skin's parts at the window's density, texts drawn in.
class SkinPartsView : public QWidget {
    Q_OBJECT
public:
    explicit SkinPartsView(QWidget* parent = nullptr);
    void setPicture(QImage picture, std::vector<PartCell> cells = {});
    // The colour at the centre-left of a part's cell (inside its border, clear of its text),
    // in device pixels; 0 when the part is not shown.
    QRgb partPixel(const std::string& section, int state) const;
    const QImage& picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    std::vector<PartCell> m_cells;
};

// The window and its controls wear the application's skinned style (installed when the
// application has none), which paints with the skin this window loaded.
class TGalleryForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TGalleryForm(QWidget* parent = nullptr);
    ~TGalleryForm() override;

    // Opens a built-in skin's name, a skin folder or a packed file; a skin that cannot be
    // loaded leaves the shown one and returns the error naming it.
    QString openSkin(const QString& skin);
    // Reloads the current folder skin from its files (the watch).
    QString reloadSkin();
    // Follows a skin folder: every change of its files reloads the skin.
    QString watchFolder(const QString& folder);
    // The density the skin is painted at; 0 follows the window's screen.
    void setPpi(int ppi);
    int ppi() const;
    // The preview's record: the description text in place of Options.dat, then the skin.
    void applyRecord(const preview_link::TkvSkinEditorData& record);
    // Makes the shown skin the one every Qt program started with "-style kelvane" wears
    // (the style configuration `file`); returns the error naming the file, or empty.
    QString useForAllQtPrograms(const std::filesystem::path& file);
    // Whether the shown skin can be named in the style configuration (not the editor's
    // unsaved preview).
    bool canUseForAllQtPrograms() const { return !m_storedSkin.empty(); }
    // The whole window painted at its density, as --screenshot writes it.
    QImage renderWindow();

    const skin_format::TsSkinManager& manager() const { return *m_manager; }
    // The style the controls are painted with.
    skin_controls::SkinStyle* skinStyle() const { return m_style; }
    // The loaded skin at the window's density, nullptr when none.
    const skin_format::TkvSkinData* shownSkin();
    QString skinTitle() const;
    int reloads() const { return m_reloads; }

    QLabel* LabelSkin = nullptr;
    SkinPartsView* PartsView = nullptr;
    skin_controls::SkinnedFrame* SampleForm = nullptr;

signals:
    // The skin was loaded again and the window repainted.
    void skinShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    QWidget* buildControls(bool enabled);
    QString load(std::shared_ptr<skin_format::TsSkinManager> manager, const SkinChoice& choice);
    std::shared_ptr<skin_format::TsSkinManager> newManager() const;
    void showSkin();

    // Shared with the style: it paints every density from the same loaded description.
    std::shared_ptr<skin_format::TsSkinManager> m_manager;
    QPointer<skin_controls::SkinStyle> m_style;
    SkinChoice m_choice;
    std::string m_storedSkin; // the shown skin as the style configuration names it
    QAction* m_useForAll = nullptr;
    int m_fixedPpi = 0;
    int m_reloads = 0;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_watchDelay = nullptr;
    QString m_watched;
    bool m_screenFollowed = false;
};

} // namespace quirrel::ui
