// The skin editor program: the main window over the skins folder of its settings.

#include <QApplication>

#include "skin-editor/core/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tessarine");
    // No display name: window managers must see the title "Vorins Editor" as it stands.
    skin_editor::ui::MainFormServices services;
    for (int i = 1; i < argc; ++i)
        services.arguments.emplace_back(argv[i]);
    skin_editor::ui::TMainForm window(std::move(services));
    window.show();
    return app.exec();
}
