/*
 * Drives the panel of parameter editors with the probe module's eight parameters and checks the
 * path from a parameter definition to widgets, and from widgets back to the parameter list and an
 * effect run. The fixture wires the panel's core to a registry, a parameter list, an invocation on
 * small bitmaps and an Apply button; buildControls then fills the scroll area. Tests change an
 * editor, let queued work run, and compare the core's invoke count and the texts in the parameter
 * list. Settings on the core, such as autoApply or the procedure name, are made before
 * buildControls, since the build acts on them.
 */
#include "AccessibleToggle.h"
#include "EffectsUiSupport.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "effects/PluginRegistry.h"
#include "effects/params/EffectParamList.h"
#include "effectsui/ColorDropDownButton.h"
#include "effectsui/ParamEditorPanel.h"
#include "effectsui/PickButton.h"
#include "graphics/Bitmap32.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds everything the panel's core points to. The pointers are set in the constructor's body,
// when all members exist, including those declared after the panel. The picker comes before the
// panel because the panel's constructor takes it.
class ConnectorWidgets : public ::testing::Test
{
protected:
    ConnectorWidgets() : registry(GetKProcVersion()), connector(picker)
    {
        registry.add(testModule(QStringLiteral("probe")));
        box.resize(257, 215);
        box.setWidget(new QWidget);
        ConnectorCore& core = connector.core();
        core.params = &params;
        core.plugins = &registry;
        core.pluginName = QStringLiteral("probe");
        core.procedureName = QStringLiteral("Probe");
        core.entryProc = QStringLiteral("Probe");
        core.invocation = &invocation;
        core.applyButton = &applyButton;
        // Counts how often the Apply button's handler is reached, separately from the core's own
        // count of effect runs.
        applyButton.handler = [this](QObject*) { ++repaints; };
        box.show();
    }

    // Gives the editor of a parameter as the expected widget type, or null if the panel made
    // another kind, so a wrong kind shows up as a failed check on the pointer.
    template <typename T> T* editor(int index) const
    {
        return qobject_cast<T*>(connector.editors().at(size_t(index)).data());
    }

    // Lets posted applies run; nothing else is waited for.
    static void settle()
    {
        // Several passes, so that events posted while others are being handled get their turn too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    HostServicesInstalled host;
    FakeScreenColorPicker picker;
    PluginRegistry registry;
    EffectParamList params{QStringLiteral(".")};
    ParamEditorPanel connector;
    QScrollArea box;
    QPushButton applyWidget;
    ApplyButtonSlot applyButton{&applyWidget};
    Bitmap32 source{8, 8}, target;
    EffectInvocation invocation{8, 8, &source, &target};
    int repaints = 0;
};

TEST_F(ConnectorWidgets, EachKindGetsItsEditorInItsPlace)
{
    connector.buildControls(&box);
    ASSERT_EQ(connector.labels().size(), 8u);
    ASSERT_EQ(connector.editors().size(), 8u);
    // Value labels of two track bars, "+" and "..".
    EXPECT_EQ(connector.extras().size(), 4u);
    // Editors share one left edge that depends on the widest label. Labels start at x 10 and a gap
    // of 10 follows the widest: with a widest label of 30, the editors start at 30 + 20 = 50.
    int widest = 0;
    for (size_t i = 0; i < 8; ++i) {
        const QWidget* label = connector.labels()[i];
        // Rows are 40 apart, so parameter 4 sits at y 170 and parameter 7 at y 290.
        EXPECT_EQ(label->pos(), QPoint(10, 10 + 40 * int(i)));
        widest = std::max(widest, label->width());
    }
    const int left = widest + 20;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(connector.editors()[i]->pos(), QPoint(left, 10 + 40 * int(i))) << i;

    auto* byteBar = editor<QSlider>(0);
    ASSERT_TRUE(byteBar);
    EXPECT_EQ(byteBar->maximum(), 255);
    EXPECT_EQ(byteBar->value(), 7);
    // At least as wide as the bar of old; it grows with the box.
    EXPECT_GE(byteBar->width(), 175);
    EXPECT_TRUE(editor<QCheckBox>(1) && editor<QCheckBox>(1)->isChecked());
    auto* percentBar = editor<QSlider>(2);
    ASSERT_TRUE(percentBar);
    EXPECT_EQ(percentBar->maximum(), 100);
    auto* spin = editor<QSpinBox>(3);
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->objectName(), QStringLiteral("se3"));
    // The box takes the whole range of int, so the definition's -5 needs no clamping.
    EXPECT_EQ(spin->minimum(), INT_MIN);
    EXPECT_EQ(spin->maximum(), INT_MAX);
    EXPECT_EQ(spin->value(), -5);
    auto* colour = editor<ColorDropDownButton>(4);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->color(), 255);
    EXPECT_EQ(colour->width(), 97);
    EXPECT_EQ(editor<QLineEdit>(5)->objectName(), QStringLiteral("ed5"));
    EXPECT_EQ(editor<QLineEdit>(5)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(editor<QLineEdit>(6)->objectName(), QStringLiteral("ed6"));
    EXPECT_EQ(editor<QLineEdit>(6)->text(), QStringLiteral("a=b"));
    EXPECT_EQ(editor<QLineEdit>(7)->text(), QStringLiteral("/tmp/x"));

    // The extras follow the order of the parameters: 0 is the number of the bar at index 0, 1 that
    // of the bar at index 2, 2 is "+" for the colour, 3 is ".." for the file. The other tests rely
    // on these indices.
    const QWidget* value = connector.extras()[0];
    // QRect::right() is the last column inside the rectangle, so adding 1 puts the number directly
    // against the bar. A bar at x 50 with width 175 has right() 224 and its number starts at 225.
    EXPECT_EQ(value->pos(), QPoint(byteBar->geometry().right() + 1, 10));
    EXPECT_EQ(qobject_cast<const QLabel*>(value)->text(), QStringLiteral("7"));
    const auto* plus = qobject_cast<const PickButton*>(connector.extras()[2].data());
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->text(), QStringLiteral("+"));
    // The colour button is 97 wide, so an offset of 102 leaves a gap of 5 before "+". The 160 is
    // four rows of 40.
    EXPECT_EQ(plus->geometry(), QRect(left + 102, 10 + 160, 40, 23));
    EXPECT_EQ(plus->toolTip(), QStringLiteral("Hold down and move to pick color from screen"));
    EXPECT_TRUE(plus->isEnabled());
    const auto* browse = qobject_cast<const QPushButton*>(connector.extras()[3].data());
    ASSERT_TRUE(browse);
    EXPECT_EQ(browse->text(), QStringLiteral(".."));
    const QWidget* file = connector.editors()[7];
    EXPECT_GE(file->width(), 120);
    EXPECT_EQ(browse->geometry(), QRect(file->geometry().right() + 3, 10 + 280, 20, 23));

    // A second build replaces every control.
    const QPointer<QWidget> old = connector.editors()[0];
    connector.core().procedureName = QStringLiteral("NoParams");
    connector.buildControls(&box);
    // The guarded pointer turns null only when the widget is destroyed. No events are processed
    // after the build, so the old controls must be gone by the time buildControls returns.
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(connector.editors().empty());
    EXPECT_TRUE(connector.extras().empty());
}

TEST_F(ConnectorWidgets, WithoutAutoApplyATrackBarMovesItsLabelOnlyAndApplyRunsEverything)
{
    connector.buildControls(&box);
    auto* bar = editor<QSlider>(0);
    bar->setValue(200);
    // Gives a wrongly queued apply the chance to run; without this the count of 0 below would
    // prove little.
    settle();
    EXPECT_EQ(qobject_cast<QLabel*>(connector.extras()[0].data())->text(), QStringLiteral("200"));
    EXPECT_EQ(connector.core().invokeCount(), 0);
    editor<QLineEdit>(6)->setText(QStringLiteral("new text"));
    settle();
    EXPECT_EQ(connector.core().invokeCount(), 0);

    // One click takes over every editor in a single run: the bar's 200, the new text, and also the
    // check box nobody touched.
    applyButton.click();
    EXPECT_EQ(connector.core().invokeCount(), 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(params.items(0)->getAsText(), QStringLiteral("200"));
    EXPECT_EQ(params.items(6)->getAsText(), QStringLiteral("new text"));
    EXPECT_EQ(params.items(1)->getAsText(), QStringLiteral("1"));
}

TEST_F(ConnectorWidgets, ACheckBoxToggledByAssistiveTechnologyApplies)
{
    connector.core().autoApply = true;
    connector.buildControls(&box);
    // With auto apply on, the build itself runs the effect, so the toggle is measured against the
    // count after it and not against 0.
    const int built = connector.core().invokeCount();
    ASSERT_TRUE(toggleAsAssistiveTechnology(editor<QCheckBox>(1)));
    settle();
    EXPECT_EQ(connector.core().invokeCount(), built + 1);
    EXPECT_EQ(params.items(1)->getAsText(), QStringLiteral("0"));
}

TEST_F(ConnectorWidgets, StoredValuesBeyondTheEditorsAreWrittenAsShown)
{
    // Both stored values lie outside what their editors can hold: p belongs to the bar that ends
    // at 100, f to the check box. The bar stops at 100 while its number still reads 150, and any
    // value other than 0 or 1, here 2, shows as checked. The build's apply then writes back what
    // the editors hold, 100 and 1.
    connector.core().entryValues = QStringLiteral("p=150;f=2;");
    connector.core().autoApply = true;
    connector.buildControls(&box);
    EXPECT_EQ(editor<QSlider>(2)->value(), 100);
    EXPECT_EQ(qobject_cast<QLabel*>(connector.extras()[1].data())->text(), QStringLiteral("150"));
    EXPECT_TRUE(editor<QCheckBox>(1)->isChecked());
    // The build's own apply.
    EXPECT_EQ(connector.core().invokeCount(), 1);
    EXPECT_EQ(params.items(2)->getAsText(), QStringLiteral("100"));
    EXPECT_EQ(params.items(1)->getAsText(), QStringLiteral("1"));
}

TEST_F(ConnectorWidgets, APickRunsNothingWhileMovingAndOneEffectOnRelease)
{
    connector.core().autoApply = true;
    connector.buildControls(&box);
    settle();
    // Taken after the build's own apply has settled, so that only runs caused by the pick are
    // counted.
    const int before = connector.core().invokeCount();
    auto* plus = qobject_cast<PickButton*>(connector.extras()[2].data());
    auto* colour = editor<ColorDropDownButton>(4);
    // Sends a mouse event at a global position, with the local one derived from it. By Qt's
    // convention a move names no button of its own, and the buttons held after a release no longer
    // include the released one; hence the two different arguments.
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, plus->mapFromGlobal(QPointF(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(plus, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    EXPECT_TRUE(connector.core().isPicking());
    // The "+" is hidden for as long as the pick lasts and comes back on release.
    EXPECT_EQ(plus->text(), QString());
    for (int x : {10, 20, 30}) {
        send(QEvent::MouseMove, QPoint(x, 40), Qt::LeftButton);
        settle();
        // The fake picker answers with the position as colour, (x, y, 7), so each move must give
        // its own value: at (10, 40) the button shows QColor(10, 40, 7).
        EXPECT_EQ(colour->color(), ColorDropDownButton::fromQColor(QColor(x, 40, 7)));
    }
    // One read for each of the three moves; the press at (1, 1) reads nothing.
    EXPECT_EQ(picker.reads, 3);
    EXPECT_EQ(connector.core().invokeCount(), before) << "an effect ran while picking";
    send(QEvent::MouseButtonRelease, QPoint(30, 40), Qt::NoButton);
    EXPECT_FALSE(connector.core().isPicking());
    EXPECT_EQ(plus->text(), QStringLiteral("+"));
    // The release only queues the effect, so it is waited for. The settle and second check after
    // it would catch a further run.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return connector.core().invokeCount() == before + 1; }, 5000));
    settle();
    EXPECT_EQ(connector.core().invokeCount(), before + 1);
    EXPECT_EQ(params.items(4)->getAsText(),
              QString::number(ColorDropDownButton::fromQColor(QColor(30, 40, 7))));
}

TEST_F(ConnectorWidgets, WithoutAScreenToReadThePickButtonSaysWhy)
{
    FakeScreenColorPicker none(ScreenColorPicker::Mode::Unavailable);
    // A panel of its own is needed, as the picker is given at construction. It shares the
    // fixture's list, registry and box, and has no Apply button or entry values set.
    ParamEditorPanel other(none);
    ConnectorCore& core = other.core();
    core.params = &params;
    core.plugins = &registry;
    core.pluginName = QStringLiteral("probe");
    core.procedureName = QStringLiteral("Probe");
    core.invocation = &invocation;
    other.buildControls(&box);
    const auto* plus = qobject_cast<const PickButton*>(other.extras()[2].data());
    ASSERT_TRUE(plus);
    EXPECT_FALSE(plus->isEnabled());
    // The tool tip gives the reason in place of the usual hint to hold the button down.
    EXPECT_EQ(plus->toolTip(), QStringLiteral("No screen here"));
}

TEST_F(ConnectorWidgets, BrowseFillsTheEditAndApplies)
{
    connector.core().autoApply = true;
    QString offered;
    // Takes the place of the file dialog, so no window opens. It is handed the edit's current text
    // and returns the chosen path; the optional leaves room for a choice of nothing.
    connector.openFileDialog = [&](const QString& current) -> std::optional<QString> {
        offered = current;
        return QStringLiteral("/pictures/chosen.jpg");
    };
    connector.buildControls(&box);
    settle();
    const int before = connector.core().invokeCount();
    // The dialog's answer is in the edit as soon as click() returns, whereas the effect follows
    // from the event loop and has to be waited for.
    qobject_cast<QPushButton*>(connector.extras()[3].data())->click();
    EXPECT_EQ(offered, QStringLiteral("/tmp/x"));
    EXPECT_EQ(editor<QLineEdit>(7)->text(), QStringLiteral("/pictures/chosen.jpg"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return connector.core().invokeCount() == before + 1; }, 5000));
    EXPECT_EQ(params.items(7)->getAsText(), QStringLiteral("/pictures/chosen.jpg"));
}

} // namespace

namespace {

TEST_F(ConnectorWidgets, AFailedBuildLeavesTheBoxEmpty)
{
    connector.buildControls(&box);
    ASSERT_FALSE(connector.editors().empty());
    const QPointer<QWidget> old = connector.editors()[0];
    // No module of this name is registered, so the second build throws. It must not leave the
    // first build's controls behind, since they would belong to a procedure that is no longer
    // chosen.
    connector.core().pluginName = QStringLiteral("gone");
    try {
        connector.buildControls(&box);
        ADD_FAILURE() << "no failure";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Plugin gone not found"));
    }
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(connector.labels().empty());
    EXPECT_TRUE(connector.editors().empty());
    EXPECT_TRUE(connector.extras().empty());
    // The content widget of the box itself survives; only its children are gone.
    EXPECT_TRUE(box.widget()->findChildren<QWidget*>().isEmpty());
}

} // namespace

namespace {

TEST_F(ConnectorWidgets, WithTheDesktopsPickerAClickPicksAndAppliesOnce)
{
    // In this mode the picker does the whole pick in one call and returns a colour, so no press,
    // move and release are followed on the button.
    FakeScreenColorPicker desktop(ScreenColorPicker::Mode::Interactive);
    ParamEditorPanel other(desktop);
    ConnectorCore& core = other.core();
    core.params = &params;
    core.plugins = &registry;
    core.pluginName = QStringLiteral("probe");
    core.procedureName = QStringLiteral("Probe");
    core.invocation = &invocation;
    core.autoApply = true;
    other.buildControls(&box);
    settle();
    const int before = core.invokeCount();
    auto* plus = qobject_cast<PickButton*>(other.extras()[2].data());
    ASSERT_TRUE(plus && plus->isEnabled());
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(desktop.interactivePicks, 1);
    EXPECT_EQ(qobject_cast<ColorDropDownButton*>(other.editors()[4].data())->color(),
              ColorDropDownButton::fromQColor(QColor(1, 2, 3)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return core.invokeCount() == before + 1; }, 5000));
    settle();
    // A second run would show here if both the picked colour and the end of the pick started an
    // effect.
    EXPECT_EQ(core.invokeCount(), before + 1);
    EXPECT_FALSE(core.isPicking());
}

} // namespace

namespace {

// The number beside a track bar follows its value however it moves, and is
// what a screen reader reads as the bar's description.
TEST_F(ConnectorWidgets, ATrackBarsNumberFollowsCodeAndKeyboard)
{
    connector.buildControls(&box);
    auto* bar = editor<QSlider>(0);
    auto* value = qobject_cast<QLabel*>(connector.extras()[0].data());
    ASSERT_TRUE(bar && value);
    EXPECT_EQ(value->text(), QStringLiteral("7"));
    // Nothing is settled in between: the number and the description must change within setValue
    // itself.
    bar->setValue(33);
    EXPECT_EQ(value->text(), QStringLiteral("33"));
    EXPECT_EQ(bar->accessibleDescription(), QStringLiteral("33"));
    // The right arrow moves the bar by one step, 33 to 34, and End takes it to its maximum of 255.
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(value->text(), QStringLiteral("34"));
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(value->text(), QStringLiteral("255"));
    EXPECT_EQ(bar->accessibleDescription(), QStringLiteral("255"));
    // Shown whole beside the bar.
    EXPECT_GE(value->x(), bar->geometry().right());
    // The label must have room for three digits although it was built when it showed only "7".
    EXPECT_GE(value->width(), value->sizeHint().width());
}

// What a number box takes from the keyboard, whether it marks what it shows,
// and what the next apply (and Ok, which takes the same values) uses.
TEST_F(ConnectorWidgets, NumberBoxesTakeOnlyNumbersAndApplyOnlyGoodOnes)
{
    // Keys are tried one at a time against the text so far. Of the eleven nines only nine get in,
    // because a tenth would exceed the int maximum 2147483647. In "12x" the x is refused. Text
    // that may still become a number, such as "-" or "1.5e", stays but is marked, and the last
    // good value is applied: "1.5e" passed through "1.5", so 1.5 is used.
    const struct
    {
        int index;         // 3: integer -5, 5: double 2.5
        const char* typed; // over the whole text; "" deletes it
        const char* shown;
        bool marked;
        const char* applied;
    } cases[] = {
        {3, "abc", "-5", false, "-5"},
        {3, "12x", "12", false, "12"},
        {3, "99999999999", "999999999", false, "999999999"},
        {3, "-", "-", true, "-5"},
        {3, "", "", true, "-5"},
        {3, "42", "42", false, "42"},
        {5, "abc", "2.5", false, "2.5"},
        {5, "12x", "12", false, "12"},
        {5, "1.5e999", "1.5e999", true, "1.5E99"}, // last good: 1.5e99
        {5, "-", "-", true, "2.5"},
        {5, "", "", true, "2.5"},
        {5, "1.5e", "1.5e", true, "1.5"},
        {5, "-0.75", "-0.75", false, "-0.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("editor ") + std::to_string(c.index) + " typed \"" + c.typed +
                     "\"");
        // Each case starts from a fresh build and so from -5 and 2.5 again, whatever the case
        // before has applied.
        connector.buildControls(&box);
        QWidget* number = connector.editors()[size_t(c.index)];
        QLineEdit* text = nullptr;
        // A spin box keeps its text in an inner line edit, which is read for the check, while the
        // keys go to the box itself. The text is selected first so that typing replaces it;
        // refused letters leave the selection and the old number as they were.
        if (auto* spin = qobject_cast<QSpinBox*>(number)) {
            spin->selectAll();
            text = spin->findChild<QLineEdit*>();
        } else {
            text = qobject_cast<QLineEdit*>(number);
            text->selectAll();
        }
        ASSERT_TRUE(text);
        // Typing an empty string sends no key at all, so the empty case deletes the selected text
        // instead.
        if (*c.typed)
            QTest::keyClicks(number, c.typed);
        else
            QTest::keyClick(number, Qt::Key_Delete);
        EXPECT_EQ(text->text(), QLatin1String(c.shown));
        // The plain text editor is never marked, which makes its base colour the reference. A
        // number editor counts as marked exactly when its colour differs.
        const QWidget* plain = editor<QLineEdit>(6);
        EXPECT_EQ(number->palette().color(QPalette::Base) != plain->palette().color(QPalette::Base),
                  c.marked);
        EXPECT_EQ(number->toolTip().startsWith(QStringLiteral("Not applied")), c.marked)
            << number->toolTip().toStdString();
        applyButton.click();
        EXPECT_EQ(params.items(c.index)->getAsText(), QLatin1String(c.applied));
    }
    // The last build was made for a case on the double editor, so this box is untouched and shows
    // its usual tool tip with the range.
    EXPECT_EQ(editor<QSpinBox>(3)->toolTip(),
              QStringLiteral("A whole number from -2147483648 to 2147483647"));
}

} // namespace
