/*
 * Finds the help page through common::findDataFile and opens it. openHelpFile reports a missing
 * file at once; otherwise it hands the path to a FileOpener and turns a false result into a
 * message naming the file. desktopFileOpener's opener runs xdg-open as a child process when it can
 * be found and reports success only on a normal exit with code 0; without it, QDesktopServices
 * answers at once.
 */
#include "font-editor/accessories/help_file.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "common/data_files.h"

namespace font_editor::accessories {

std::optional<std::filesystem::path> helpFilePath() {
    return common::findDataFile("help/Ferrow.html", "ferrow");
}

QString helpFileMissingText() {
    return "The help file help/Ferrow.html was found neither beside the program nor in share/ferrow/help.";
}

QString helpFileNotOpenedText(const QString& file) {
    return QString("No browser could open the help file %1. Open it in a browser by hand.").arg(file);
}

FileOpener desktopFileOpener() {
    return [](const QString& file, std::function<void(bool opened)> done) {
        const QString launcher = QStandardPaths::findExecutable("xdg-open");
        if (launcher.isEmpty()) {
            done(QDesktopServices::openUrl(QUrl::fromLocalFile(file)));
            return;
        }
        // Without a parent: a launcher still running when the program ends is left to
        // run (with the browser it may have started) instead of being killed.
        auto* process = new QProcess();
        process->setProgram(launcher);
        process->setArguments({file});
        // All three streams go to the null device, so the launcher neither waits on input nor
        // writes into this program's output.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The process is the connection's context, so both handlers are dropped once it is
        // deleted; a crashed launcher also arrives here, with CrashExit, and reports false.
        QObject::connect(process, &QProcess::finished, process,
                         [process, done](int code, QProcess::ExitStatus status) {
                             done(status == QProcess::NormalExit && code == 0);
                             process->deleteLater();
                         });
        // Only FailedToStart is handled here, as a launcher that never started emits no finished;
        // other errors end in finished, so done is called once either way.
        QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            done(false);
            process->deleteLater();
        });
        process->start();
    };
}

void openHelpFile(const std::optional<std::filesystem::path>& path, const FileOpener& opener,
                  std::function<void(const QString& message)> failed) {
    if (!path) {
        failed(helpFileMissingText());
        return;
    }
    const QString file = QString::fromStdString(path->string());
    // file and failed are captured by value because done may run from the event loop after
    // openHelpFile has returned.
    opener(file, [file, failed](bool opened) {
        if (!opened)
            failed(helpFileNotOpenedText(file));
    });
}

} // namespace font_editor::accessories
