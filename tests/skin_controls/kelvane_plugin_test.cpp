// The style plugin as a foreign program meets it: found by its key in a plugin folder of
// the build, wearing the configured skin, the built-in one when that fails, and painting
// widgets it knows nothing about.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDial>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "skin-controls/core/control_parts.h"
#include "skin-controls/core/skin_colours.h"
#include "tests/skin_controls_core/builtin_skin_data.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
namespace sc = skin_controls;

// Paints through every entry point with options of the plain base type, as a host's own
// widget may.
class ForeignWidget : public QWidget {
protected:
    // Every control element from CE_PushButton to CE_ShapedFrame, every primitive from PE_Frame to
    // PE_PanelMenu and every complex control from CC_SpinBox to CC_MdiControls is drawn with an
    // option of the base type, so the style must cope when the option is not the subclass it
    // expects.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOption plain;
        plain.initFrom(this);
        QStyleOptionComplex complex;
        complex.initFrom(this);
        for (int e = QStyle::CE_PushButton; e <= int(QStyle::CE_ShapedFrame); ++e)
            style()->drawControl(QStyle::ControlElement(e), &plain, &painter, this);
        for (int e = QStyle::PE_Frame; e <= int(QStyle::PE_PanelMenu); ++e)
            style()->drawPrimitive(QStyle::PrimitiveElement(e), &plain, &painter, this);
        for (int c = QStyle::CC_SpinBox; c <= int(QStyle::CC_MdiControls); ++c)
            style()->drawComplexControl(QStyle::ComplexControl(c), &complex, &painter, this);
        // A host may ask for a group box title's place without an option.
        style()->subControlRect(QStyle::CC_GroupBox, nullptr, QStyle::SC_GroupBoxLabel, this);
    }
};

class KelvanePluginTest : public ::testing::Test {
protected:
    // The plugin is looked for in the build's plugin folder, which is added once for the suite
    // before any test asks QStyleFactory for it.
    static void SetUpTestSuite() { QCoreApplication::addLibraryPath(KELVANE_PLUGIN_DIR); }
    void SetUp() override {
        // Each test gets its own config folder, named by process id and test name so that parallel
        // runs do not share files; remove_all clears whatever an earlier run left there.
        config_ = fs::temp_directory_path() /
                  ("kelvane_plugin_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(config_);
        fs::create_directories(config_ / "Kelvane");
        // XDG_CONFIG_HOME points at that folder, so the plugin reads its settings from
        // config_/Kelvane/style.ini; where no such file is written it wears its default skin.
        xdg_ = std::make_unique<test_support::ScopedEnv>("XDG_CONFIG_HOME", config_.c_str());
    }
    void TearDown() override {
        // Fusion goes on first so that no later test starts out wearing the plugin; then the
        // environment override is dropped and the folder removed.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        xdg_.reset();
        fs::remove_all(config_);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next style is created.
    void writeConfig(const std::string& text) const { std::ofstream(config_ / "Kelvane" / "style.ini") << text; }
    // The application dressed by the plugin, as "-style kelvane" does.
    static QStyle* wearPlugin(const QString& key = QStringLiteral("kelvane")) {
        // The style is installed only when the key was found; a null return lets the caller assert
        // on it.
        QStyle* style = QStyleFactory::create(key);
        if (style)
            QApplication::setStyle(style);
        return style;
    }
    static QImage grabbed(QWidget& widget) {
        // Polishing first lets the style's polish run before rendering; the transparent fill keeps
        // pixels the widget did not paint distinguishable.
        widget.ensurePolished();
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget.render(&image);
        return image;
    }
    static void expectColour(QColor actual, std::uint32_t wanted, const char* what) {
        // Only the low 24 bits, red, green and blue, are compared; alpha is ignored.
        EXPECT_EQ(actual.rgb() & 0xFFFFFFu, wanted & 0xFFFFFFu) << what;
    }

    fs::path config_;
    std::unique_ptr<test_support::ScopedEnv> xdg_;
};

TEST_F(KelvanePluginTest, FoundByItsKeyInAnyCaseAndWearsTheBuiltInSkin) {
    // The key is matched without regard to case, and the full key list is printed when it is
    // missing.
    EXPECT_TRUE(QStyleFactory::keys().contains(QStringLiteral("kelvane"), Qt::CaseInsensitive))
        << QStyleFactory::keys().join(',').toStdString();
    EXPECT_EQ(QStyleFactory::create(QStringLiteral("nonesuch")), nullptr);
    // Mixed case still finds the plugin.
    QStyle* style = wearPlugin(QStringLiteral("KelVane"));
    ASSERT_NE(style, nullptr);
    EXPECT_STREQ(style->metaObject()->className(), "skin_controls::SkinStyle");

    const auto& daylight = sc::testing::builtinSkin("Daylight");
    // No style.ini was written, so the palette's window colour must be Daylight's.
    expectColour(QApplication::palette().color(QPalette::Window), sc::skinColours(daylight).window, "window");

    // A push button wears the skin's BUTTON piece, unlike Fusion's.
    QPushButton button("OK");
    // No focus, so no focus frame changes the sampled pixels; the expected picture is the BUTTON
    // piece painted over the window colour at the same size, and the top middle, the left face and
    // the bottom middle must each match within 3 per channel.
    button.setFocusPolicy(Qt::NoFocus);
    button.resize(120, 32);
    const QImage skinned = grabbed(button);
    skin_format::Bitmap32 wanted(120, 32, sc::skinColours(daylight).window);
    sc::paintPiece(wanted, {0, 0, 120, 32}, daylight, sc::Piece::Button, 0, sc::ControlState{});
    for (const QPoint at : {QPoint(60, 0), QPoint(15, 16), QPoint(60, 31)}) {
        EXPECT_NEAR(qRed(skinned.pixel(at)), qRed(wanted.pixel(at.x(), at.y())), 3);
        EXPECT_NEAR(qGreen(skinned.pixel(at)), qGreen(wanted.pixel(at.x(), at.y())), 3);
        EXPECT_NEAR(qBlue(skinned.pixel(at)), qBlue(wanted.pixel(at.x(), at.y())), 3);
    }

    // A small window of common controls looks different from the same under Fusion.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QPushButton("Push"));
    column->addWidget(new QCheckBox("Check"));
    column->addWidget(new QLineEdit("Edit"));
    auto* bar = new QProgressBar;
    bar->setValue(60);
    column->addWidget(bar);
    window.resize(200, 160);
    const QImage withSkin = grabbed(window);
    // The same window is grabbed again under Fusion; more than a quarter of its pixels must
    // differ, which is 8000 of the 32000 in 200 by 160.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage withFusion = grabbed(window);
    ASSERT_EQ(withSkin.size(), withFusion.size());
    int differing = 0;
    for (int y = 0; y < withSkin.height(); ++y)
        for (int x = 0; x < withSkin.width(); ++x)
            differing += withSkin.pixel(x, y) != withFusion.pixel(x, y);
    EXPECT_GT(differing, withSkin.width() * withSkin.height() / 4);
}

TEST_F(KelvanePluginTest, WearsTheConfiguredSkin) {
    writeConfig("[Style]\nSkin=Nightfall\n");
    testing::internal::CaptureStderr();
    ASSERT_NE(wearPlugin(), nullptr);
    // An empty capture means the configured skin loaded without a warning.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    expectColour(QApplication::palette().color(QPalette::Window),
                 sc::skinColours(sc::testing::builtinSkin("Nightfall")).window, "window");
}

// Whatever is wrong, the host starts in the built-in skin with one line saying why.
TEST_F(KelvanePluginTest, ASkinThatCannotBeWornFallsBackWithOneWarning) {
    // Three unusable skin paths are set up: a file that is no packed skin, a folder without
    // Options.dat, and a path that does not exist.
    std::ofstream(config_ / "Broken.asz") << "this is no packed skin";
    fs::create_directories(config_ / "NoSkin");
    struct Case {
        std::string config;
        std::string mentions;
    };
    const Case cases[] = {
        {"[Style]\nSkin=" + (config_ / "Gone").string() + "\n", "neither a built-in skin"},
        {"[Style]\nSkin=" + (config_ / "Broken.asz").string() + "\n", "cannot load the skin"},
        {"[Style]\nSkin=" + (config_ / "NoSkin").string() + "\n", "holds no Options.dat"},
        {"[Style]\nSkin=Nightfall\nDensity=wide\n", "unknown density"},
    };
    const std::uint32_t daylight = sc::skinColours(sc::testing::builtinSkin("Daylight")).window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        writeConfig(c.config);
        testing::internal::CaptureStderr();
        ASSERT_NE(wearPlugin(), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        // Exactly one line goes to standard error, naming the config file and the problem, while
        // the built-in skin's window colour is in force and a button still renders.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find((config_ / "Kelvane" / "style.ini").string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.mentions), std::string::npos) << said;
        expectColour(QApplication::palette().color(QPalette::Window), daylight, "the built-in skin");
        QPushButton button("still paints");
        button.resize(100, 30);
        EXPECT_FALSE(grabbed(button).isNull());
    }
}

TEST_F(KelvanePluginTest, PaintsWidgetsItDoesNotKnowAndPlainOptions) {
    // Only that painting finishes and yields an image is checked, across a calendar, a dial, an
    // MDI area, a table and the foreign widget's plain options.
    ASSERT_NE(wearPlugin(), nullptr);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new ForeignWidget);
    column->addWidget(new QCalendarWidget);
    column->addWidget(new QDial);
    column->addWidget(new QMdiArea);
    column->addWidget(new QTableWidget(3, 3));
    window.resize(400, 700);
    EXPECT_FALSE(grabbed(window).isNull());
}

// Each style keeps its own skin and pieces: a second one, one destroyed and made again,
// and painting from several threads at once.
TEST_F(KelvanePluginTest, StylesAreIndependentAndPaintFromThreads) {
    writeConfig("[Style]\nSkin=Nightfall\n");
    // The config is read when each style is created: night is made while it names Nightfall and
    // day after it is emptied, so day wears the default skin.
    std::unique_ptr<QStyle> night(QStyleFactory::create(QStringLiteral("kelvane")));
    writeConfig("");
    std::unique_ptr<QStyle> day(QStyleFactory::create(QStringLiteral("kelvane")));
    ASSERT_TRUE(night && day);
    // Paints a command button panel with no widget into a transparent image of `size`, so the
    // result depends only on the style and the size.
    auto button = [](QStyle& style, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionButton option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        painter.end();
        return image;
    };
    const QImage dayButton = button(*day, {80, 24});
    EXPECT_NE(button(*night, {80, 24}), dayButton);
    night.reset();
    // Destroying night must not change what day paints.
    EXPECT_EQ(button(*day, {80, 24}), dayButton) << "the other style's end touches nothing of this one";
    night.reset(QStyleFactory::create(QStringLiteral("kelvane")));
    // Made again with the config still empty, night now wears the default skin and paints what day
    // does.
    EXPECT_EQ(button(*night, {80, 24}), dayButton);

    // Sizes enough to evict and repaint pieces while other threads lay theirs down.
    std::vector<QSize> sizes;
    std::vector<QImage> wanted;
    // Twelve sizes, from 60 by 18 up to 137 by 29, each with day's picture as the expected one.
    for (int i = 0; i < 12; ++i) {
        sizes.emplace_back(60 + 7 * i, 18 + i);
        wanted.push_back(button(*day, sizes.back()));
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                // (i * 5 + t) mod 12 walks each of the four threads through all twelve sizes in a
                // different order (thread 1 paints 1, 6, 11, 4, and so on), so the threads paint
                // and replace pieces of different sizes at once.
                const std::size_t k = std::size_t(i * 5 + t) % sizes.size();
                wrong += button(*night, sizes[k]) != wanted[k];
            }
        });
    for (auto& thread : threads)
        thread.join();
    // 240 paints in all, each compared whole with its expected picture; none may differ.
    EXPECT_EQ(wrong, 0);
}

} // namespace
