#include "skin-editor/core/ui/property_dialogs.h"

namespace skin_editor::ui {

namespace {

// Stands in until the region selector, the gradient builder and the glow list dialog
// are joined to the window: every dialog answers "cancelled".
class CancellingDialogs : public PropertyDialogs {
public:
    std::optional<std::string> chooseImage(QWidget*, const std::string&, const std::string&, const std::string&, int,
                                           skin_format::TkvImgType) override {
        return std::nullopt;
    }
    int editGradient(QWidget*, const skin_format::TsGradArray&, std::string&) override { return 2; }
    std::optional<int> editGlowList(QWidget*, const std::string&, const std::string&, skin_format::TkvImgType) override {
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<PropertyDialogs> makeDefaultPropertyDialogs(TMainForm&) { return std::make_unique<CancellingDialogs>(); }

} // namespace skin_editor::ui
