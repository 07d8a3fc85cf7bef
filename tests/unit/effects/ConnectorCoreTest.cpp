/*
 * Runs ConnectorCore against a real probe module, with made-up editors and a job queue in place of
 * an event loop. loadProc finds the plug-in and its procedure and fills the parameters, the
 * editors then take their texts from these, and finishBuild hooks the Apply button and may apply
 * at once. An apply writes the editor texts into the parameters, invokes the effect and then calls
 * the dialog's own Apply handler. Requests are posted as jobs, which run only when a test calls
 * runPosted.
 */
#include "effects/ConnectorCore.h"

#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "effects/PluginRegistry.h"
#include "effects/params/EffectParamList.h"
#include "effects/params/ParamEditorSetup.h"
#include "graphics/Bitmap32.h"
#include "probe.h"

#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Editors whose values the test sets, one text each.
struct FakeEditors : ParamEditorValues
{
    // The position of a text is the index of its parameter. The tests use 0 for B, 1 for f, 2 for
    // p and 6 for s.
    QStringList texts;
    int editorCount() const override { return int(texts.size()); }
    QString editorValueText(int index) const override { return texts.at(index); }
};

class ConnectorCoreTest : public ::testing::Test
{
protected:
    // The core gets a poster that only stores the job, so a test decides when posted work runs.
    // The pointers are set in the body because the objects they refer to are declared after the
    // core.
    ConnectorCoreTest()
        : registry(GetKProcVersion()),
          core([this](std::function<void()> job) { posted.push_back(std::move(job)); })
    {
        registry.add(testModule(QStringLiteral("probe")));
        // The same module under another name: a second plug-in with the same procs.
        const QString copy = dir.file(QStringLiteral("other.zfp"));
        // EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QFile::copy(testModule(QStringLiteral("probe")), copy));
        registry.add(copy);

        core.params = &params;
        core.plugins = &registry;
        core.pluginName = QStringLiteral("probe");
        core.procedureName = QStringLiteral("Probe");
        core.applyButton = &applyButton;
        core.invocation = &invocation;
        core.setEditors(&editors);
        // Plays the dialog's own handler. It has to be in place before finishBuild, which takes
        // over the button and calls this one after a successful apply.
        applyButton.handler = [this](QObject* cause) {
            ++dialogApplyClicks;
            lastCause = cause;
        };
    }

    ProbeRecord last() const { return records.last(); }

    // The editors show what the parameters hold, as a build makes them.
    void editorsFromParams()
    {
        editors.texts.clear();
        for (int i = 0; i < params.count(); ++i) {
            const ParamEditorSetup setup = paramEditorSetup(*params.items(i));
            switch (setup.kind) {
            case ParamEditorKind::TrackBar:
                // A bar cannot stand beyond its ends: a stored 150 with a maximum of 100 becomes
                // 100, and the next apply writes that back.
                editors.texts << trackBarValueText(std::clamp(setup.position, 0, setup.maximum));
                break;
            case ParamEditorKind::CheckBox:
                editors.texts << checkBoxValueText(setup.checked);
                break;
            case ParamEditorKind::ColorButton:
                editors.texts << colorValueText(setup.color);
                break;
            default:
                editors.texts << setup.text;
            }
        }
    }

    // The order matters: loadProc fills the parameters, the editors copy them, and finishBuild may
    // read the editors at once. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void build()
    {
        ASSERT_TRUE(core.loadProc());
        editorsFromParams();
        core.finishBuild();
    }

    // Takes each job off the queue before running it, because a job may post another. Such later
    // jobs run in the same call and are counted too.
    int runPosted()
    {
        int ran = 0;
        while (!posted.empty()) {
            auto job = std::move(posted.front());
            posted.pop_front();
            job();
            ++ran;
        }
        return ran;
    }

    ProbeRecords records;
    TestDir dir;
    PluginRegistry registry;
    std::deque<std::function<void()>> posted;
    ConnectorCore core;
    EffectParamList params{QStringLiteral(".")};
    FakeEditors editors;
    QObject applyObject, trackBar, plus;
    ApplyButtonSlot applyButton{&applyObject};
    Bitmap32 source{6, 4}, target;
    // Holds the addresses of both bitmaps, so it is declared after them. The image size of 600 x
    // 400 is separate from the 6 x 4 source.
    EffectInvocation invocation{600, 400, &source, &target};
    int dialogApplyClicks = 0;
    QObject* lastCause = nullptr;
};

TEST_F(ConnectorCoreTest, WithoutAutoApplyOnlyTheApplyButtonRunsWithEveryValue)
{
    build();
    EXPECT_EQ(core.invokeCount(), 0) << "a build without auto apply ran the effect";
    editors.texts[0] = QStringLiteral("33");
    // Without auto apply the request is dropped, not kept for later.
    core.requestApply(&trackBar);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(runPosted(), 0);
    EXPECT_EQ(core.invokeCount(), 0);

    editors.texts[2] = QStringLiteral("77");
    editors.texts[6] = QStringLiteral("typed");
    // The 33 typed before the dropped request arrives as well, since an apply reads the editors
    // afresh.
    applyButton.click();
    EXPECT_EQ(core.invokeCount(), 1);
    const ProbeRecord seen = last();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.b, 33);
    EXPECT_EQ(seen.p, 77);
    EXPECT_STREQ(seen.s, "typed");
    EXPECT_EQ(seen.imageWidth, 600);
    EXPECT_EQ(seen.imageHeight, 400);
    EXPECT_EQ(seen.targetWidth, 0) << "the target was resized before the module";
    EXPECT_EQ(dialogApplyClicks, 1) << "the dialog's own Apply handler was not chained";
    EXPECT_EQ(lastCause, &applyObject);
}

TEST_F(ConnectorCoreTest, AProcWithoutParametersStillAppliesOnceWithAutoApply)
{
    core.procedureName = QStringLiteral("NoParams");
    core.autoApply = true;
    build();
    EXPECT_EQ(params.count(), 0);
    EXPECT_EQ(core.invokeCount(), 1);
    // With no parameters the module gets a null block rather than an empty one.
    EXPECT_TRUE(last().blockWasNull);
    // NoParams is the module's second procedure; Probe has index 0.
    EXPECT_EQ(last().index, 1);
    EXPECT_EQ(dialogApplyClicks, 1);
}

TEST_F(ConnectorCoreTest, EntryValuesCountOnlyForTheEntrysProcNameWhicheverPlugin)
{
    const struct
    {
        QString plugin, proc, entryProc;
        uint8_t byteValue;
    } cases[] = {
        {"probe", "Probe", "Probe", 99}, // the entry's own effect
        {"other", "Probe", "Probe", 99}, // another plug-in, same proc name
        {"probe", "Probe", "probe", 7},  // letter case counts: defaults
        {"probe", "Probe", "", 7},       // no effect on the entry
    };
    for (const auto& c : cases) {
        core.pluginName = c.plugin;
        core.procedureName = c.proc;
        core.entryProc = c.entryProc;
        // B has the default 7, so 99 shows that the stored values were taken. The unknown name in
        // the text is passed over without an error.
        core.entryValues = QStringLiteral("B=99;unknown=1;");
        // The core is reused from case to case, so loadProc also has to drop the values of the
        // load before: the third case expects 7 right after a 99.
        ASSERT_TRUE(core.loadProc());
        EXPECT_EQ(params.items(0)->getAsText(), QString::number(c.byteValue))
            << c.plugin.toStdString() << "/" << c.entryProc.toStdString();
        EXPECT_EQ(core.plugin(), registry.findByName(c.plugin));
        EXPECT_EQ(core.procedureIndex(), 0);
    }
}

TEST_F(ConnectorCoreTest, BuildErrorsNameWhatIsMissing)
{
    // Both names are matched with their letter case. An unknown procedure is reported with its
    // plug-in in front, the procedure in brackets.
    const struct
    {
        QString plugin, proc, message;
    } cases[] = {
        {"gone", "Probe", "Plugin gone not found"},
        {"PROBE", "Probe", "Plugin PROBE not found"},
        {"probe", "Nothing", "probe (Nothing) not found"},
        {"probe", "probe", "probe (probe) not found"},
    };
    for (const auto& c : cases) {
        core.pluginName = c.plugin;
        core.procedureName = c.proc;
        try {
            core.loadProc();
            ADD_FAILURE() << "no failure for " << c.message.toStdString();
        } catch (const ZintaraError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // With nothing set there is nothing to look for, so loadProc returns false instead of
    // throwing.
    ConnectorCore unset;
    EXPECT_FALSE(unset.loadProc());
}

TEST_F(ConnectorCoreTest, PercentAboveItsBarAndBooleanTwoAreWrittenAsTheEditorsShowThem)
{
    core.entryProc = QStringLiteral("Probe");
    core.entryValues = QStringLiteral("p=150;f=2;");
    core.autoApply = true;
    // Not done through build(), because the editor setups are looked at between loading and
    // finishing.
    ASSERT_TRUE(core.loadProc());
    const ParamEditorSetup percent = paramEditorSetup(*params.items(2));
    EXPECT_EQ(percent.text, QStringLiteral("150")) << "the value label shows the stored value";
    EXPECT_EQ(percent.position, 150);
    EXPECT_EQ(percent.maximum, 100);
    const ParamEditorSetup boolean = paramEditorSetup(*params.items(1));
    EXPECT_TRUE(boolean.checked);
    editorsFromParams();
    core.finishBuild();
    EXPECT_EQ(core.invokeCount(), 1);
    // The stored 150 reached the editor as 100 and the 2 as a ticked box, so the effect sees 100
    // and 1.
    EXPECT_EQ(last().p, 100);
    EXPECT_EQ(last().f, 1);
    // Fields 1 and 2 of the text are f and p: the apply has changed the parameters themselves, not
    // just what the module got.
    EXPECT_EQ(params.getValuesText().section(';', 1, 2), QStringLiteral("f=1;p=100"));
}

TEST_F(ConnectorCoreTest, RequestsComingInFastRunOnceWithTheLatestValues)
{
    core.autoApply = true;
    build();
    ASSERT_EQ(core.invokeCount(), 1);
    for (int value : {10, 20, 30, 40}) {
        editors.texts[0] = QString::number(value);
        core.requestApply(&trackBar);
    }
    // The first request posts a job and the next three join it. The values are read when the job
    // runs, so only 40 gets through.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(runPosted(), 1);
    EXPECT_EQ(core.invokeCount(), 2);
    EXPECT_EQ(last().b, 40);
    EXPECT_EQ(lastCause, &trackBar);
}

TEST_F(ConnectorCoreTest, RequestsDuringARunWaitForItAndThenRunOnce)
{
    core.autoApply = true;
    build();
    // The dialog's handler runs while the apply is still in flight, as an
    // event loop inside a module call would let track bar moves in.
    int nested = 0;
    applyButton.handler = [&](QObject*) {
        // Only the first call asks for more; otherwise each apply would bring on another and
        // runPosted would not end.
        if (nested++ == 0)
            for (int value : {50, 60, 70}) {
                editors.texts[0] = QString::number(value);
                core.requestApply(&trackBar);
                core.applyValues(&trackBar);
            }
    };
    core.finishBuild(); // chains the new handler and applies
    // One run came from build() and one from finishBuild. The six calls made meanwhile left a
    // single job behind, which then applies the last value, 70.
    EXPECT_EQ(core.invokeCount(), 2) << "an apply started inside another";
    EXPECT_EQ(posted.size(), 1u);
    runPosted();
    EXPECT_EQ(core.invokeCount(), 3);
    EXPECT_EQ(last().b, 70);
    EXPECT_EQ(runPosted(), 0);
}

TEST_F(ConnectorCoreTest, APickAppliesOnlyWhenItEnds)
{
    core.autoApply = true;
    build();
    const int before = core.invokeCount();
    core.onPickStarted();
    EXPECT_TRUE(core.isPicking());
    // While picking, colour changes do not ask for an apply: the widgets
    // check Picking(); the core runs nothing by itself.
    EXPECT_EQ(runPosted(), 0);
    core.onPickEnded(&plus);
    EXPECT_FALSE(core.isPicking());
    // The end of a pick posts its apply like any other request, so nothing has run until here.
    EXPECT_EQ(runPosted(), 1);
    EXPECT_EQ(core.invokeCount(), before + 1);
    EXPECT_EQ(lastCause, &plus);
}

TEST_F(ConnectorCoreTest, AFailedInvokeChainsNothingAndReachesTheCaller)
{
    build();
    // Unloading the module after the build makes the next invoke fail while the button stays
    // hooked up.
    registry.items(0)->unload();
    EXPECT_THROW(applyButton.click(), ZintaraError);
    EXPECT_EQ(dialogApplyClicks, 0);

    // From the event loop the failure goes to the error sink instead.
    QStringList errors;
    // A posted job has no caller that could catch the error, so it goes to this sink as text.
    core.setErrorSink([&](const QString& message) { errors << message; });
    core.autoApply = true;
    core.requestApply(&trackBar);
    runPosted();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Invalid plugin")});
    EXPECT_EQ(dialogApplyClicks, 0);
}

TEST_F(ConnectorCoreTest, AResetDropsWhatWasWaiting)
{
    core.autoApply = true;
    build();
    const int before = core.invokeCount();
    core.requestApply(&trackBar);
    // The job may still be in the queue; what counts is that running it no longer invokes the
    // effect.
    core.reset();
    runPosted();
    EXPECT_EQ(core.invokeCount(), before);
}

} // namespace

namespace {

TEST_F(ConnectorCoreTest, ASecondBuildNeverChainsTheConnectorItself)
{
    build();
    // At this point the button holds the connector's own handler. Chaining that would make it call
    // itself, so the dialog's handler from the first build has to be kept: one click still gives
    // one run and one dialog call.
    build(); // the dialog did not give the button its own handler back
    applyButton.click();
    EXPECT_EQ(core.invokeCount(), 1);
    EXPECT_EQ(dialogApplyClicks, 1);
    EXPECT_EQ(runPosted(), 0);
}

} // namespace
