/*
 * Builds the two-level tree that lists effect procs under their groups, then sorts and searches
 * it. The rows come either from the modules of a registry or from addNode calls. A Row is a pair
 * of indexes, group and proc, where a proc index of -1 means the group itself. Positions are only
 * meaningful for the current order, so a test sorts before it relies on them.
 */
#include "effects/EffectProcTree.h"

#include "EffectsTestSupport.h"
#include "effects/PluginRegistry.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Flattens the tree into one text per row. The indent keeps a proc from being mistaken for a group
// of the same name.
QStringList texts(const EffectProcTree& tree, bool owner)
{
    QStringList out;
    for (const auto& group : tree.groups()) {
        out << EffectProcTree::rowText(group.node, owner);
        for (const auto& proc : group.procs)
            out << "  " + EffectProcTree::rowText(proc, owner);
    }
    return out;
}

TEST(EffectProcTree, GroupsDifferingInCaseShareTheRowOfTheFirst)
{
    // Declared before the registry, so the host services are still installed when the registry is
    // destroyed.
    HostServicesInstalled host;
    PluginRegistry registry(GetKProcVersion());
    // probe's groups are "Test", "Test", "Test", "test", (long), "Test".
    registry.add(testModule(QStringLiteral("probe")));
    EffectProcTree tree;
    tree.listPluginInTree(registry);
    ASSERT_EQ(tree.groups().size(), 2u);
    EXPECT_EQ(tree.groups()[0].node.groupOrPlugin, QStringLiteral("Test"));
    EXPECT_TRUE(tree.groups()[0].node.isGroup);
    EXPECT_EQ(tree.groups()[0].procs.size(), 5u);
    // No sort has run, so the procs stand in module order and index 3 is the one whose own group
    // is "test".
    EXPECT_EQ(tree.groups()[0].procs[3].proc, QStringLiteral("mix"));
    // The field has two meanings: the group's name on a group row, the plug-in's name on a proc
    // row.
    EXPECT_EQ(tree.groups()[0].procs[3].groupOrPlugin, QStringLiteral("probe"));
}

TEST(EffectProcTree, SamplesSortedWithAndWithoutTheirOwners)
{
    HostServicesInstalled host;
    PluginRegistry registry(GetKProcVersion());
    registry.loadFolder(sampleModuleFolder(), QStringLiteral(".zfp"));
    EffectProcTree tree;
    tree.listPluginInTree(registry);
    tree.sort();
    const QStringList plain = texts(tree, false);
    const QStringList owned = texts(tree, true);
    ASSERT_EQ(plain.size(), owned.size());
    EXPECT_TRUE(plain.contains("  Grayscale"));
    EXPECT_TRUE(owned.contains("  color.Grayscale"));
    EXPECT_TRUE(owned.contains("  light.Gamma"));
    // Groups ascending, procs ascending inside each, case ignored.
    for (size_t g = 1; g < tree.groups().size(); ++g)
        EXPECT_LT(tree.groups()[g - 1].node.groupOrPlugin.toUpper(),
                  tree.groups()[g].node.groupOrPlugin.toUpper());
    // Equal neighbours are allowed here, since two plug-ins may offer procs of one name; groups
    // equal but for case share a row, so their order is strict.
    for (const auto& group : tree.groups())
        for (size_t p = 1; p < group.procs.size(); ++p)
            EXPECT_LE(group.procs[p - 1].proc.toUpper(), group.procs[p].proc.toUpper());
}

TEST(EffectProcTree, FindsRowsIgnoringCase)
{
    EffectProcTree tree;
    const auto colour = tree.addNode({}, true, QString(), QStringLiteral("Color"));
    tree.addNode(colour, false, QStringLiteral("Tint"), QStringLiteral("color"));
    const auto other = tree.addNode({}, true, QString(), QStringLiteral("Blur"));
    tree.addNode(other, false, QStringLiteral("Gaussian"), QStringLiteral("blur"));
    // Sorting puts Blur first and Color at index 1, so the rows returned by addNode above no
    // longer name their groups.
    tree.sort();

    const EffectProcTree::Row tint =
        tree.findEffectInTree(QStringLiteral("COLOR"), QStringLiteral("tint"));
    ASSERT_TRUE(tint.isValid());
    EXPECT_EQ(tree.node(tint).proc, QStringLiteral("Tint"));
    // Gaussian exists, but under the plug-in blur; both names have to match on the same row.
    EXPECT_FALSE(
        tree.findEffectInTree(QStringLiteral("color"), QStringLiteral("Gaussian")).isValid());
    EXPECT_FALSE(tree.findEffectInTree(QString(), QString()).isValid());
    // By group, proc rows are passed over.
    EXPECT_EQ(tree.findIdInTree(QStringLiteral("color"), true), (EffectProcTree::Row{1, -1}));
    // Added after the sort, so it follows Tint as proc 1 of Color.
    tree.addNode({1, -1}, false, QStringLiteral("Mosaic"), QStringLiteral("stylize"));
    EXPECT_FALSE(tree.findIdInTree(QStringLiteral("STYLIZE"), true).isValid());
    EXPECT_EQ(tree.findIdInTree(QStringLiteral("STYLIZE"), false), (EffectProcTree::Row{1, 1}));
}

} // namespace
