// The style plugin: "-style kelvane" or QT_STYLE_OVERRIDE=kelvane dresses any Qt Widgets
// program in the skin of the user's style configuration.

#include <QStylePlugin>

#include "skin-controls/configured_style.h"
#include "skin-controls/skin_style.h"

class KelvaneStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "kelvane.json")
public:
    QStyle* create(const QString& key) override {
        if (key.compare(QLatin1String("kelvane"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return skin_controls::createConfiguredStyle();
    }
};

#include "kelvane_style_plugin.moc"
