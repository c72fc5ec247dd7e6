#include "font-editor/accessories/help_file.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "common/data_files.h"

namespace font_editor::accessories {

std::optional<std::filesystem::path> helpFilePath() {
    return common::findDataFile("help/Ferrow.html", "ferrow");
}

bool openHelpFile() {
    const auto path = helpFilePath();
    if (!path)
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path->string())));
}

} // namespace font_editor::accessories
