// The skin editor program: the main window over the skins folder of its settings.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <new>

#include "desktop/program_icons.h"
#include "skin-editor/core/ui/main_form.h"

namespace {

// For end-to-end tests: TESSARINE_TEST_COMMANDS="ActionNewSkin,ActionSave,..." triggers
// the window's own commands one after another once it is up; their dialogs are answered
// by real input. "focus:NAME" gives a control (of the window or of a dialog it opened)
// the keyboard focus, "click:NAME" clicks a button, "select:SECTION" selects a section,
// "await:FILE" waits until the driving script creates FILE (after its key presses),
// "close" closes the window. Commands wait for the dialogs of a command to close, except
// after "click:", so that a dialog a button opens can be driven by the commands after it.
void runTestCommands(skin_editor::ui::TMainForm& window, QStringList commands) {
    if (commands.isEmpty())
        return;
    const QString command = commands.takeFirst().trimmed();
    QTimer::singleShot(300, &window, [&window, command, commands] {
        const QString operand = command.section(':', 1);
        if (command.startsWith("await:")) {
            runTestCommands(window, QFileInfo::exists(operand) ? commands : QStringList{command} + commands);
            return;
        }
        if (command.startsWith("click:")) {
            runTestCommands(window, commands);
            if (auto* button = window.findChild<QAbstractButton*>(operand))
                button->click();
            return;
        }
        if (command == "close") {
            window.close();
        } else if (command.startsWith("focus:")) {
            if (auto* widget = window.findChild<QWidget*>(operand)) {
                widget->window()->activateWindow();
                widget->setFocus(Qt::OtherFocusReason);
            }
        } else if (command.startsWith("select:")) {
            window.SelectSection(operand);
        } else if (auto* action = window.findChild<QAction*>(command); action && action->isEnabled()) {
            action->trigger();
        } else {
            std::fprintf(stderr, "tessarine: test command %s is not available\n", qPrintable(command));
        }
        runTestCommands(window, commands);
    });
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tessarine");
    QApplication::setWindowIcon(desktop::programIcon(desktop::Program::Tessarine));
    // No display name: window managers must see the title "Vorins Editor" as it stands.
    skin_editor::ui::MainFormServices services;
    for (int i = 1; i < argc; ++i)
        services.arguments.emplace_back(argv[i]);
    skin_editor::ui::TMainForm window(std::move(services));
    window.show();
    // A packed skin given as an argument (a file manager's "open with") is extracted into
    // the skins folder and opened, as the Extract command does with a chosen file.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.endsWith(".asz", Qt::CaseInsensitive)) {
            const std::filesystem::path file = QFileInfo(argument).absoluteFilePath().toStdString();
            QTimer::singleShot(0, &window, [&window, file] { window.workspace().extractAndOpenFile(file); });
            break;
        }
    }
    runTestCommands(window, qEnvironmentVariable("TESSARINE_TEST_COMMANDS").split(',', Qt::SkipEmptyParts));
    return app.exec();
}

} // namespace

// Running out of memory ends the program with a word on what was too large, not an abort.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("tessarine: not enough memory: a skin or picture opened was too large to handle\n", stderr);
        return 1;
    }
}
