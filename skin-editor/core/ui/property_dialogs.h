#pragma once
// The dialogs the property rows open, injected so tests can answer them and other
// parts of the editor can supply them: the image chooser, the gradient builder and the
// glow image list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin-format/gradients.h"
#include "skin-format/mask_values.h"

class QWidget;

namespace skin_editor::ui {

class TMainForm;

class PropertyDialogs {
public:
    virtual ~PropertyDialogs() = default;
    // The image chooser: nullopt when the file dialog was cancelled, "ESC" when the selection
    // of a newly chosen file was cancelled, else the new value.
    virtual std::optional<std::string> chooseImage(QWidget* parent, const std::string& value, const std::string& section,
                                                   const std::string& key, int defImgCount,
                                                   skin_format::TkvImgType type) = 0;
    // The gradient builder: 1 OK (text holds the new gradient text), 0 Clear confirmed, 2 Cancel.
    virtual int editGradient(QWidget* parent, const skin_format::TsGradArray& gradient, std::string& text) = 0;
    // The glow image list: the new image count when confirmed (the dialog has written the
    // count, the images and the margin into the document), nullopt when cancelled.
    virtual std::optional<int> editGlowList(QWidget* parent, const std::string& section, const std::string& key,
                                            skin_format::TkvImgType type) = 0;
    // An open-file dialog ("Name|*.a;*.b" filters): the chosen files, empty when cancelled.
    virtual std::vector<std::string> chooseFiles(QWidget* parent, const std::string& title, const std::string& folder,
                                                 const std::string& filter, bool several);
};

// The dialogs the program uses when none are injected.
std::unique_ptr<PropertyDialogs> makeDefaultPropertyDialogs(TMainForm& form);

} // namespace skin_editor::ui
