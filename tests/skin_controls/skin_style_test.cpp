/*
 * Checks the skinned style's painting by comparing rendered widgets and style primitives with
 * pictures that paintPiece makes from the same skin data. The fixture installs a fresh SkinStyle
 * wearing Daylight as the application style for each test and puts Fusion back afterwards.
 * Expected pictures use style->skinData for the density being drawn: 96 where images have ratio 1
 * and 192 for the check box at ratio 2. Pixels are matched within 3 per channel. Further tests
 * cover hover fading, skin switching, tool buttons, selected rows and a manager loaded elsewhere.
 */
#include "skin-controls/skin_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHoverEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QHeaderView>
#include <QStyleOption>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "skin-controls/core/skin_colours.h"
#include "skin-controls/skinned_frame.h"
#include "skin-format/builtin_skins.h"
#include "skin-format/skin_document.h"

namespace skin_controls {
namespace {

namespace sf = skin_format;

class PaintCounter : public QWidget {
public:
    // Counts paintEvent calls and draws nothing, so a test can tell that a window was repainted.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The application wears the skinned style for each test and plain Fusion after it.
class SkinStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QApplication takes ownership of the style and deletes it when TearDown sets Fusion, so
        // the fixture never deletes this pointer.
        style = new SkinStyle;
        QApplication::setStyle(style);
        ASSERT_TRUE(style->setSkin("Daylight"));
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // `widget` rendered at a device pixel ratio, as a window of that ratio paints it.
    static QImage render(QWidget& widget, double ratio) {
        // The image is sized in device pixels, so 120 by 32 at 1.5 gives 180 by 48; the ratio set
        // on it makes the widget paint in its logical coordinates scaled up.
        QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget.render(&image);
        return image;
    }
    // What the skin paints for `piece` over the window colour, at the device size of `size`.
    sf::Bitmap32 expected(Piece piece, QSize size, int ppi, const ControlState& state = {}) const {
        // The picture is filled with the window colour first, so translucent parts of the piece
        // blend as they do over a real window; `size` is in device pixels, matching the rendered
        // image.
        const sf::TkvSkinData* data = style->skinData(ppi);
        sf::Bitmap32 picture(size.width(), size.height(), skinColours(*data).window);
        paintPiece(picture, {0, 0, size.width(), size.height()}, *data, piece, 0, state);
        return picture;
    }
    static void expectNear(QRgb actual, std::uint32_t wanted, const char* what) {
        // Each channel must be within 3; alpha is not compared.
        EXPECT_NEAR(qRed(actual), qRed(wanted), 3) << what;
        EXPECT_NEAR(qGreen(actual), qGreen(wanted), 3) << what;
        EXPECT_NEAR(qBlue(actual), qBlue(wanted), 3) << what;
    }

    SkinStyle* style = nullptr;
};

// The face and the border of a push button come from the skin's BUTTON section at the
// window's density step, in each built-in skin.
TEST_F(SkinStyleTest, PushButtonsWearTheSkinsButtonAtEachDensity) {
    for (const char* skin : {"Daylight", "Nightfall"})
        for (const double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(skin) + " at " + std::to_string(ratio));
            ASSERT_TRUE(style->setSkin(skin));
            QPushButton button;
            button.setFocusPolicy(Qt::NoFocus);
            button.resize(120, 32);
            const QImage image = render(button, ratio);
            // densityPpi turns the ratio into the density the style draws at, so the expected
            // picture uses the same skin data as the rendered one.
            const sf::Bitmap32 wanted = expected(Piece::Button, image.size(), densityPpi(ratio));
            // The border's middle, the face beside the text and a corner of the background.
            for (const QPoint at : {QPoint(image.width() / 2, 0), QPoint(image.width() / 8, image.height() / 2),
                                    QPoint(image.width() / 2, image.height() - 1), QPoint(0, 0)})
                expectNear(image.pixel(at), wanted.pixel(at.x(), at.y()), "button pixel");
        }
}

// A frameless window's frame comes from the style: the skin's shadow, border and title bar
// around a client area that the layout keeps clear of them, at each density.
TEST_F(SkinStyleTest, ASkinnedFrameWearsTheSkinsFormAroundItsClientArea) {
    for (const char* skin : {"Daylight", "Nightfall"})
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(skin) + " at " + std::to_string(ratio));
            ASSERT_TRUE(style->setSkin(skin));
            SkinnedFrame frame("Sample");
            auto* layout = new QVBoxLayout(&frame);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* client = new QFrame;
            layout->addWidget(client);
            frame.resize(300, 200);
            frame.setShownActive(true);
            // The polish event is sent by hand because the frame is never shown; it lets the style
            // set the frame's margins before the layout is activated to place the client.
            QEvent polish(QEvent::Polish);
            QApplication::sendEvent(&frame, &polish);
            frame.layout()->activate();

            const int ppi = densityPpi(ratio);
            const FrameMetrics m = frameMetrics(*style->skinData(ppi));
            ASSERT_GT(m.title, 0);
            ASSERT_GT(m.shadowBottom, 0) << "the skin gives its windows a shadow";
            // The layout's client area starts below the title, inside border and shadow.
            const QMargins margins = frame.contentsMargins();
            // The margins match frameMargins(1.0) in both passes; they need only cover the
            // density's shadow, border and title divided by the ratio, less 1 for rounding.
            EXPECT_EQ(margins, style->frameMargins(1.0));
            EXPECT_EQ(client->geometry().top(), margins.top());
            EXPECT_GE(margins.top(), (m.shadowTop + m.border + m.title) / ratio - 1);

            const std::uint32_t window = skinColours(*style->skinData(ppi)).window;
            QImage image(frame.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // The window-colour fill and drawing only children leave the frame's own painting over
            // the same background as the expected picture.
            image.fill(QColor::fromRgb(window));
            frame.render(&image, {}, {}, QWidget::DrawChildren);
            ControlState active;
            active.active = true;
            const sf::Bitmap32 wanted = expected(Piece::FormFrame, image.size(), ppi, active);
            const int titleY = m.shadowTop + m.border + m.title / 2;
            // The samples are: just inside the left edge on the title's middle row, the middle of
            // the bottom shadow, two pixels above the shadow, and the top-left corner.
            for (const QPoint at : {QPoint(m.left() + 2, titleY), QPoint(image.width() / 2, image.height() - m.shadowBottom / 2),
                                    QPoint(image.width() / 2, image.height() - m.shadowBottom - 2), QPoint(0, 0)})
                expectNear(image.pixel(at), wanted.pixel(at.x(), at.y()), "frame pixel");
            // The title's text is drawn in the title section's colour.
            const int title = sf::FindSection(style->skinData(ppi)->gd, "FORMTITLE");
            const QColor ink = QColor::fromRgb(sectionTextColour(*style->skinData(ppi), title, 1, 0));
            int inked = 0;
            // Counts pixels in the left half of the title band that lie within 24 per channel of
            // the title ink; more than 5 per unit of ratio, such as more than 10 at ratio 2, shows
            // that text was drawn in that colour.
            for (int y = m.shadowTop + m.border; y < m.shadowTop + m.border + m.title; ++y)
                for (int x = m.left(); x < image.width() / 2; ++x)
                {
                    const QRgb p = image.pixel(x, y);
                    inked += std::max({std::abs(qRed(p) - ink.red()), std::abs(qGreen(p) - ink.green()),
                                       std::abs(qBlue(p) - ink.blue())}) <= 24;
                }
            EXPECT_GT(inked, 5 * ratio);
            // The shadow under the window sets it apart from what lies behind.
            EXPECT_NE(image.pixel(image.width() / 2, image.height() - m.shadowBottom + 2), QColor::fromRgb(window).rgb());
        }
}

TEST_F(SkinStyleTest, HoverAndPressPaintTheSectionsOtherStates) {
    QImage images[3];
    // s = 0 is plain, 1 adds mouse over, and 2 adds mouse over and sunken; each state's face must
    // differ from the one before.
    for (int s = 0; s < 3; ++s) {
        images[s] = QImage(100, 30, QImage::Format_ARGB32_Premultiplied);
        images[s].fill(Qt::white);
        QPainter painter(&images[s]);
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 100, 30);
        option.state = QStyle::State_Enabled | (s >= 1 ? QStyle::State_MouseOver : QStyle::State_None) |
                       (s == 2 ? QStyle::State_Sunken : QStyle::State_None);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    }
    const QPoint face(20, 15);
    EXPECT_NE(images[0].pixel(face), images[1].pixel(face));
    EXPECT_NE(images[1].pixel(face), images[2].pixel(face));
    ControlState hot;
    hot.hot = true;
    // White under the expected hot piece matches the images' white fill; 96 ppi is used because
    // these images have ratio 1.
    sf::Bitmap32 wanted(100, 30, 0xFFFFFFFFu);
    paintPiece(wanted, {0, 0, 100, 30}, *style->skinData(96), Piece::Button, 0, hot);
    expectNear(images[1].pixel(face), wanted.pixel(face.x(), face.y()), "hot face");
}

TEST_F(SkinStyleTest, CheckBoxesShowTheSkinsGlyphs) {
    QCheckBox box(QStringLiteral("Check"));
    box.setFocusPolicy(Qt::NoFocus);
    box.setChecked(true);
    box.resize(box.sizeHint());
    // Rendered at ratio 2 and compared with the glyph at 192 ppi.
    const QImage image = render(box, 2.0);
    const sf::TsMaskData* glyph = glyphMask(*style->skinData(192), Glyph::CheckChecked);
    ASSERT_NE(glyph, nullptr);
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    // The glyph's centre pixel, over the window.
    sf::Bitmap32 wanted(glyph->Width, glyph->Height, skinColours(*style->skinData(192)).window);
    sf::paintGlyphMask(wanted, 0, 0, glyph, 0);
    // The indicator rect is logical, so it is doubled, and the glyph is centred in it with integer
    // division: a 32-wide rect and a 28-wide glyph start 2 device pixels in.
    const QPoint origin = indicator.topLeft() * 2 +
                          QPoint((indicator.width() * 2 - glyph->Width) / 2, (indicator.height() * 2 - glyph->Height) / 2);
    // The centre, a quarter across and a point near the top-left corner of the glyph, each over
    // the window colour.
    for (const QPoint at : {QPoint(glyph->Width / 2, glyph->Height / 2), QPoint(glyph->Width / 4, glyph->Height / 2),
                            QPoint(2, 2)})
        expectNear(image.pixel(origin + at), wanted.pixel(at.x(), at.y()), "glyph pixel");
    // With no option or widget given, the indicator width equals the glyph's width at 96 ppi.
    EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorWidth), glyphMask(*style->skinData(96), Glyph::CheckChecked)->Width);
}

TEST_F(SkinStyleTest, HoverFadesOnlyWhereTheSkinHasAHotLook) {
    QPushButton button(QStringLiteral("Fade"));
    QFrame panel;
    QLineEdit disabled;
    disabled.setEnabled(false);
    for (QWidget* widget : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&panel),
                            static_cast<QWidget*>(&disabled)}) {
        widget->ensurePolished();
        // Each widget is polished first, then sent a hover enter straight from outside, with the
        // old position -1, -1.
        QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
        QApplication::sendEvent(widget, &enter);
    }
    // Only the enabled button fades; a plain frame and a disabled edit do not.
    EXPECT_TRUE(style->isFading(&button));
    EXPECT_FALSE(style->isFading(&panel));
    EXPECT_FALSE(style->isFading(&disabled));
}

// A change of skin repaints every window once, with nothing left of the old skin.
TEST_F(SkinStyleTest, SwitchingSkinsRepaintsEveryWindowInTheNewSkin) {
    PaintCounter window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Button"));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    window.resize(200, 80);
    window.show();
    // Lets the shown window paint once before the baseline is taken.
    QCoreApplication::processEvents();
    const QPoint face(button->width() / 8, button->height() / 2);
    const QRgb daylight = button->grab().toImage().pixel(face);

    const int before = window.paints;
    // Setting the skin must schedule repaints, which processEvents below delivers, raising the
    // count.
    ASSERT_TRUE(style->setSkin("Nightfall"));
    QCoreApplication::processEvents();
    EXPECT_GT(window.paints, before);
    const QRgb nightfall = button->grab().toImage().pixel(face);
    EXPECT_NE(daylight, nightfall);
    // The button's face and the palette's window colour now come from Nightfall at 96 ppi.
    expectNear(nightfall, expected(Piece::Button, button->size(), 96).pixel(face.x(), face.y()), "new face");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgb(),
              QColor::fromRgb(skinColours(*style->skinData(96)).window).rgb());

    // An unknown name is refused, and the current skin stays Nightfall.
    EXPECT_FALSE(style->setSkin("No such skin"));
    EXPECT_EQ(style->manager().SkinName(), "Nightfall");
}

// A tool button's menu half wears the tool button's piece, not a push button's.
TEST_F(SkinStyleTest, AToolButtonsMenuHalfMatchesItsButtonHalf) {
    // Paints one primitive, enabled and sunken, with a bare QStyleOption and no widget into a
    // white 24 by 30 image.
    auto paint = [&](QStyle::PrimitiveElement element) {
        QImage image(24, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | QStyle::State_Sunken;
        style->drawPrimitive(element, &option, &painter);
        return image;
    };
    // The pictures are compared whole: the drop-down indicator must equal the tool panel exactly
    // and differ from the command panel.
    EXPECT_EQ(paint(QStyle::PE_IndicatorButtonDropDown), paint(QStyle::PE_PanelButtonTool));
    EXPECT_NE(paint(QStyle::PE_IndicatorButtonDropDown), paint(QStyle::PE_PanelButtonCommand));
}

// A selected row is one piece across its branches and cells: no corners or seams between.
TEST_F(SkinStyleTest, ASelectedRowIsOnePieceAcrossItsCells) {
    QTreeWidget tree;
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Item"), QStringLiteral("1")}));
    tree.resize(240, 120);
    // The first column is 120 wide, so the column edge sampled below lies at x 120 in the
    // viewport.
    tree.header()->resizeSection(0, 120);
    tree.show();
    tree.setCurrentItem(tree.topLevelItem(0));
    QCoreApplication::processEvents();
    const QRect row = tree.visualItemRect(tree.topLevelItem(0));
    const QImage image = tree.viewport()->grab().toImage();
    const int y = row.center().y(), edge = tree.header()->sectionSize(0);
    ControlState selected;
    // The expected piece is drawn selected, active and focused, matching the current item of the
    // shown tree.
    selected.selected = selected.active = selected.focused = true;
    // One Selection piece spans the viewport's width at the row's height; a viewport y is moved
    // into the row by subtracting the row's top.
    const sf::Bitmap32 wanted =
        expected(Piece::Selection, QSize(tree.viewport()->width(), row.height()), 96, selected);
    // The branch area, beside the first cell's text, both sides of the column edge.
    for (const int x : {2, edge - 8, edge - 1, edge, edge + 1})
        expectNear(image.pixel(x, y), wanted.pixel(x, y - row.top()), "row pixel");
}

// A manager loaded elsewhere under a description text is worn as it is: a density first
// painted after the text was withdrawn still shows the text, not the folder's file.
TEST_F(SkinStyleTest, ASharedManagerIsWornWithTheTextItWasLoadedFrom) {
    // Daylight's Options.dat is read whole as bytes, edited as a document and turned back into
    // text.
    std::ifstream in(std::string(SOURCE_DIR) + "/data/skins/Daylight/Options.dat", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    auto doc = sf::SkinDocument::fromText(file.str(), common::NameMatch::IgnoreCase);
    doc.setValue("BUTTON", "COLOR", "255"); // pure red, blue-green-red order
    doc.setValue("BUTTON", "TRANSPARENCY", "0");
    // With the masks emptied and the transparency at 0, the face is expected in the set colour
    // alone, 0xFFFF0000 below.
    doc.setValue("BUTTON", "BORDERSMASK", "");
    doc.setValue("BUTTON", "BORDERSMASK*200", "");
    auto manager = std::make_shared<sf::TsSkinManager>();
    manager->internalSkins = sf::builtinSkins();
    manager->setSkinDirectory(std::string(SOURCE_DIR) + "/data/skins/");
    // The override is in force only while the manager loads its skin and its 96-ppi data; it is
    // withdrawn before the style paints anything.
    sf::setOptionsOverride(doc.toText());
    manager->setSkinName("Daylight");
    manager->setActive(true);
    ASSERT_NE(manager->skinData(96), nullptr);
    sf::setOptionsOverride(std::nullopt);

    // useManager makes the style use this very manager, as the address check shows.
    style->useManager(manager);
    EXPECT_EQ(&style->manager(), manager.get());
    QPushButton button;
    button.setFocusPolicy(Qt::NoFocus);
    button.resize(120, 32);
    // At both ratios the face must be red, so a density first loaded after the withdrawal still
    // keeps the override's text.
    for (const double ratio : {1.0, 2.0}) {
        const QImage image = render(button, ratio);
        expectNear(image.pixel(image.width() / 8, image.height() / 2), 0xFFFF0000u, "red face");
    }
}

} // namespace
} // namespace skin_controls
